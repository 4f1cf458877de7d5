#pragma once
// The in-drive settings panel: six on/off options that act at once (traffic cones, guide
// lines, mirror views, wheel turn count, engine sound, wheel spring-back), sliders for the
// size of the steering wheel and of the pedal set, and the buttons to leave, restart, confirm
// (which also saves the settings file) and close, and to open the seat and mirror panels.
//
// The options live in one array shared with the store (`GameInfo.btnList`), so the store
// always holds what the panel shows; only confirming, or closing the seat or mirror panel,
// writes it to the file. It knows nothing of what the car does with an option.

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"

class UI_Controller;

class UI_Panel_Setting : public engine::Component {
  public:
    using Options = std::array<bool, 6>;
    enum Option {
        kCones = 0,
        kGuideLines = 1,
        kMirrors = 2,
        kTurnCount = 3,
        kEngineSound = 4,
        kSpringBack = 5,
    };
    // The panel is drawn this much larger in portrait.
    static constexpr float kPortraitScale = 1.6f;

    engine::Ref<UI_Controller> uI_Control;
    std::shared_ptr<engine::Sprite> spr_on, spr_off;
    engine::Ref<engine::Button> btn_glasses, btn_chair;
    engine::Ref<engine::Transform> trans_group;
    // The option buttons 0..5.
    std::vector<engine::Ref<engine::Button>> btnList;
    std::shared_ptr<Options> bl_onOff;
    engine::Ref<engine::Slider> slider_steering, slider_gears;
    engine::Ref<engine::Button> btn_back, btn_restart, btn_ok, btn_close;

    void Awake() override;

    // The options loaded from the settings (the very array given, not a copy): options 1 to 5
    // take effect and every button shows its state.
    void SetBtn_default(std::shared_ptr<Options> bl);
    // The sizes loaded from the settings: the slider shows the value and the control takes
    // its size, even when the slider stood there already.
    void SetSteering(float value);
    void SetGears(float value);

    // Option button `index`: the option flips and takes effect.
    void OnClickBtn_Option(int index);

  private:
    void Apply(int index);
    void ShowPicture(int index);
    void OnSteeringChanged(float value);
    void OnGearsChanged(float value);
    void OnClickBtn_Back();
    void OnClickBtn_Restart();
    void OnClickBtn_Ok();
    void OnClickBtn_Close();
    void OnClickBtn_Glasses();
    void OnClickBtn_Chair();
};
