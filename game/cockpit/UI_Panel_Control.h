#pragma once
// The driving HUD: the steering wheel, the two pedal sets (one shown, by car type), the two
// mirror pictures, the minimap and the HUD buttons (view, minimap, briefing, settings, look
// round). In portrait it lays the mirrors and the minimap out in the band above the 16:9
// picture and the controls' background band below it, sized from the letterbox band height;
// in landscape the authored layout stays. It knows nothing of items.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/cockpit/MyBtn.h"
#include "game/cockpit/MyButton.h"
#include "game/cockpit/UI_Power_Auto.h"
#include "game/cockpit/UI_Power_Manual.h"
#include "game/cockpit/UI_SteeringWheel.h"

class UI_Controller;

class UI_Panel_Control : public engine::Component {
  public:
    // Layout factors of the portrait bands: mirrors and minimap fill this share of a band.
    static constexpr float kInCarShare = 0.5f;
    static constexpr float kOutsideShare = 0.33f;
    static constexpr float kInCarMaxScale = 2.0f;
    static constexpr float kOutsideMaxScale = 1.5f;
    // Screens taller than this ratio raise the controls' band a little less.
    static constexpr float kTallRatio = 1.4f;
    static constexpr float kTallRatioSpan = 0.8f;
    static constexpr float kTallLift = 0.15f;
    // The wheel is drawn larger in portrait.
    static constexpr float kPortraitWheel = 1.2f;
    // Scale of a control for a settings slider value v: 0.7 + 0.3 v.
    static constexpr float kScaleBase = 0.7f;
    static constexpr float kScaleRange = 0.3f;

    engine::Ref<UI_Controller> uI_Control;
    engine::Ref<UI_SteeringWheel> uI_SteeringWheel;
    engine::Ref<UI_Power_Auto> uI_Power_Auto;
    engine::Ref<UI_Power_Manual> uI_Power_Manual;
    engine::Ref<engine::RectTransform> obj_minMap;
    engine::Ref<engine::RawImage> rawImg_minMap;
    engine::Ref<engine::RawImage> rawImg_left, rawImg_right;
    engine::Ref<engine::RectTransform> glasses_left, glasses_right;
    engine::Ref<MyButton> btn_glasses_left, btn_glasses_right;
    bool isBig_left = false;
    bool isBig_right = false;
    engine::Ref<engine::Transform> trans_btnParent;
    engine::Ref<engine::Button> btn_camera, btn_minMap, btn_line, btn_setting;
    engine::Ref<MyBtn> btn_rotate;
    engine::Ref<engine::RectTransform> ImageBg;
    // Written by the parking judges.
    engine::Ref<engine::Text> timeText;
    float _width = 0;
    float glassesScaleValue = 1;
    float minMapScaleValue = 1;
    int glassesUpIndex = 0;
    int glassesDownIndex = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Sets the registry and passes it on to the wheel and both pedal sets.
    void SetUIControl(UI_Controller* registry);

    // Shows the manual set (true) or the automatic set.
    void SetC1_C2(bool isC1);
    bool manualShown() const { return isC1; }
    void SetRenderTex(engine::Camera* camLeft, engine::Camera* camRight);
    void SetWheelScale(float value);
    void SetPowerScale(float value);
    void ViewGlasses(bool isView);
    void ViewCarUI_KeSan() {}

    // A hand-brake handler on the lever of the set shown now; it stays there if the set
    // changes afterwards.
    template <typename T>
    void AddHandleAction(T* owner, void (T::*method)(bool)) {
        if (UI_Handle* lever = ShownLever()) lever->ActionOnClick.Add(owner, method);
    }
    template <typename T>
    void SubHandleAction(T* owner, void (T::*method)(bool)) {
        if (UI_Handle* lever = ShownLever()) lever->ActionOnClick.Remove(owner, method);
    }
    template <typename T>
    void AddPedalDownExamAction(T* owner, void (T::*method)()) {
        if (UI_Button* pedal = ShownAccelerator()) pedal->ActionExam.Add(owner, method);
    }
    template <typename T>
    void SubPedalDownExamAction(T* owner, void (T::*method)()) {
        if (UI_Button* pedal = ShownAccelerator()) pedal->ActionExam.Remove(owner, method);
    }

    // Bus "CarCameraType": the layout for the view now chosen.
    void OnCarCameraType();
    void OnClickBtn_BigGlasses(bool isLeft);

  private:
    void Layout();
    void LogFlatHolder();
    UI_Handle* ShownLever() const;
    UI_Button* ShownAccelerator() const;
    void OnClickBtn_Camera();
    void OnClickBtn_MinMap();
    void OnClickBtn_Line();
    void OnClickBtn_Setting();
    void OnRotateDown();
    void OnRotateUp();
    void OnDoubleTapLeft() { OnClickBtn_BigGlasses(true); }
    void OnDoubleTapRight() { OnClickBtn_BigGlasses(false); }

    bool isC1 = true;
    bool holderHeightLogged_ = false;
};
