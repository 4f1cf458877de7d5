#pragma once
// The manual car's pedal set: accelerator (a button in Subject 2, a slider in Subject 3),
// brake button, clutch slider, hand-brake lever and the H-pattern lever.

#include "engine/core/GameObject.h"
#include "game/cockpit/UI_Button.h"
#include "game/cockpit/UI_Gears_Hand.h"
#include "game/cockpit/UI_Handle.h"
#include "game/cockpit/UI_Power.h"
#include "game/cockpit/UI_Slider.h"

class UI_Power_Manual : public UI_Power {
  public:
    // Subject 2 accelerator button.
    engine::Ref<UI_Button> go;
    // Brake button.
    engine::Ref<UI_Button> stop;
    engine::Ref<UI_Handle> handle;
    // Clutch slider: 1 pedal up, 0 pedal fully down.
    engine::Ref<UI_Slider> clutch;
    // Subject 3 throttle slider.
    engine::Ref<UI_Slider> keSan_go;
    engine::Ref<UI_Gears_Hand> garsHand;
    // Input blocker over the set; item scripts switch it.
    engine::Ref<engine::GameObject> obj_collision;
    // The clutch warning, shown and hidden by the Subject 3 exam overlay.
    engine::Ref<engine::GameObject> ui_tishi;

    void Start() override;
    void Update() override;

    // Bound to the brake button; demonstrations call them to brake.
    void BrakePedal_Down(bool isOnes);
    void BrakePedal_Up();

    void AcceleratorPedal_Down(bool isOnes);
    void AcceleratorPedal_Up();
    void OnValueChanged_Go(float value);
    void OnValueChanged_Clutch(float value);
    void OnClick_Handle(bool isDown);

  private:
    bool go_Down = false;
    bool stop_Down = false;
    float high = 0.6f;
    float time = 0.2f;
};
