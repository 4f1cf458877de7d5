#pragma once
// The reference marks on the Subject 2 car (`CarController.markPos`): the points on the body
// a coached drive tells the learner to line up with the course's lines (the steering-wheel
// centre, the wiper's top, the bonnet's front-left corner, the left mirror's lower edge, the
// car's front and left side). All start hidden; the coached drives show and flash them.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class KeEr_MarkPos final : public engine::Component {
  public:
    KeEr_MarkPos() { SkipFrameCalls(); }

    engine::Ref<engine::GameObject> mark_steer, mark_yugua_L, mark_front_L, line_grass_L,
        line_carHead, line_car_L, mark_grass_L;

    void Awake() override;
};
