#pragma once
// The automatic car's pedal set: accelerator (a button in Subject 2, a slider in Subject 3),
// brake slider, hand-brake lever and the P R N D lever.

#include "engine/core/GameObject.h"
#include "game/cockpit/UI_Button.h"
#include "game/cockpit/UI_Gears_Auto.h"
#include "game/cockpit/UI_Handle.h"
#include "game/cockpit/UI_Power.h"
#include "game/cockpit/UI_Slider.h"

class UI_Power_Auto : public UI_Power {
  public:
    // Subject 2 accelerator button.
    engine::Ref<UI_Button> go;
    // Brake slider: 1 released, 0 fully pressed.
    engine::Ref<UI_Slider> stop;
    engine::Ref<UI_Handle> handle;
    engine::Ref<UI_Gears_Auto> garsAuto;
    // Subject 3 throttle slider.
    engine::Ref<UI_Slider> keSan_go;
    // Input blocker over the set; item scripts switch it.
    engine::Ref<engine::GameObject> obj_collision;

    void Start() override;
    void Update() override;

    void AcceleratorPedal_Down(bool isOnes);
    void AcceleratorPedal_Up();
    void OnValueChanged_Go(float value);
    // The brake slider's handler.
    void OnValueChanged_Clutch(float value);
    void OnClick_Handle(bool isDown);

  private:
    bool go_Down = false;
    float high = 0.6f;
    float time = 0.2f;
};
