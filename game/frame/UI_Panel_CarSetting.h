#pragma once
// The menu's car-settings panel: toggles for the engine sound, the throttle option, the touch
// marker, the car label and the preferred orientation. The car-label and orientation groups
// stay hidden until the learner taps an invisible zone seven times. Toggles go into the store
// at once (the orientation toggle also turns the screen); going back saves the settings file.
// What the options do in a drive is the drive scenes' business.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"

class GameInfo;
class ScreenOrientationDetector;
class UICotroller_Main;

class UI_Panel_CarSetting : public engine::Component {
  public:
    // Taps on a hidden zone that reveal its group.
    static constexpr int kRevealTaps = 7;
    // The hidden zones' size, as fractions of the menu canvas.
    static constexpr float kZoneWidth = 0.2f, kZoneHeight = 0.5f;
    static constexpr float kPortraitScale = 2.0f;
    static constexpr int kEngineSoundOption = 4;  // in the store's option toggles

    engine::Ref<UICotroller_Main> ui_Main;
    GameInfo* gameInfo = nullptr;
    ScreenOrientationDetector* detector = nullptr;

    // Parts, found under "Bg" at creation.
    engine::Ref<engine::RectTransform> btnList;
    engine::Ref<engine::Button> btn_motor, btn_throttle, btn_hand;
    engine::Ref<engine::Button> btn_text, btn_textViewClose, btn_rotation, btn_rotationViewClose;
    engine::Ref<engine::Button> btn_textView, btn_rotationView;
    engine::Ref<engine::GameObject> title_H, title_V;
    engine::Ref<engine::Button> btn_back_H, btn_back_V;
    // Authored toggle images.
    std::shared_ptr<engine::Sprite> spr_on, spr_off;

    bool bl_motor = false, bl_throttle = false, bl_hand = false, bl_text = false,
         bl_rotation = false, bl_viewText = false, bl_viewRotation = false;
    int clickNumbText = 0, clickNumbRotation = 0;

    void Awake() override;
    void OnDestroy() override;

    void SetMessage(bool motor, bool throttle, bool hand, bool text, bool viewText, bool rotation,
                    bool viewRotation);
    void SetScaleWithScreen(bool isPortrait, float scale);
    void OnScreenRotation(bool start);

    void OnClickMotor();
    void OnClickThrottle();
    void OnClickHand();
    void OnClickText();
    void OnClickRotation();
    void OnClickTextView();
    void OnClickTextViewClose();
    void OnClickRotationView();
    void OnClickRotationViewClose();
    void OnClickBack();

  private:
    void FindParts();
    void ShowToggle(engine::Button* button, bool on);
    void ShowGroup(engine::Button* groupButton, engine::Button* zone, bool revealed);
    // A tap on a hidden zone, and the close button of the group it reveals.
    void TapZone(int& taps, bool& revealed, bool& stored, engine::Button* groupButton,
                 engine::Button* zone);
    void CloseGroup(int& taps, bool& revealed, bool& stored, engine::Button* groupButton,
                    engine::Button* zone);
};
