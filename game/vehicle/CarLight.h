#pragma once
// The turn-signal lamps: each side blinks 0.5 s on, 0.5 s off until switched off.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

class CarLight : public engine::Component {
  public:
    static constexpr float time = 0.5f;  // blink half-period, s

    engine::Ref<engine::GameObject> light_l, obj_light_l;
    engine::Ref<engine::GameObject> light_r, obj_light_r;
    bool bl_l = false;
    bool bl_r = false;
    engine::RoutineHandle cor_l, cor_r;

    void Awake() override;

    void OpenLight_L(bool on);
    void OpenLight_R(bool on);

  private:
    engine::Routine Light_L_IE();
    engine::Routine Light_R_IE();
};
