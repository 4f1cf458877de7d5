/*
 * Wires the driving controls to events and fits them to the screen. Awake finds the parts and
 * subscribes to the view-change event, Start does the first layout, and each later view change
 * runs Layout again. Layout derives one mirror scale from the letterbox band and stores it in
 * glassesScaleValue, which the double-tap enlargement multiplies. isC1 picks the pedal set whose
 * lever and accelerator receive handlers. The registry from SetUIControl has to be in place before
 * a portrait layout can work.
 */
#include "game/cockpit/UI_Panel_Control.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "game/cockpit/UI_Controller.h"
#include "game/cockpit/UI_Panel_Load.h"
#include "game/cockpit/UI_Panel_Setting.h"
#include "game/cockpit/UI_Panel_Tutorial.h"
#include "game/cockpit/UI_TiShi.h"
#include "game/cockpit/UI_Tutorial_Step.h"
#include "game/cockpit/UI_Tutorial_Wheel.h"
#include "game/frame/EventCenter.h"
#include "game/frame/EventName.h"
#include "game/frame/EventTriggerExt.h"
#include "game/frame/GameInfo.h"
#include "game/frame/PartLookup.h"
#include "game/frame/ScreenOrientationDetector.h"

using namespace engine;

namespace {

constexpr std::string_view kOwner = "UI_Panel_Control";

void Scale(RectTransform* rect, float s) {
    if (rect) rect->SetLocalScale({s, s, 1});
}

// Without a detector the screen counts as landscape, so Layout does nothing and the portrait
// factors stay out.
bool Portrait() {
    ScreenOrientationDetector* detector = ScreenOrientationDetector::Instance();
    return detector && detector->isPortrait;
}

}  // namespace

void UI_Panel_Control::Awake() {
    EventCenter::Instance().AddListener(EventKeys::CarCameraType, this,
                                        &UI_Panel_Control::OnCarCameraType);
    if (Transform* buttons = trans_btnParent.get()) {
        btn_camera = part_lookup::Find<Button>(buttons, "btn_camera", kOwner);
        btn_minMap = part_lookup::Find<Button>(buttons, "btn_minMap", kOwner);
        btn_line = part_lookup::Find<Button>(buttons, "btn_line", kOwner);
        btn_setting = part_lookup::Find<Button>(buttons, "btn_setting", kOwner);
    } else {
        Log::Error("{0}: no HUD button holder", kOwner);
    }
    if (btn_camera) btn_camera->onClick().AddListener(this, &UI_Panel_Control::OnClickBtn_Camera);
    if (btn_minMap) btn_minMap->onClick().AddListener(this, &UI_Panel_Control::OnClickBtn_MinMap);
    if (btn_line) btn_line->onClick().AddListener(this, &UI_Panel_Control::OnClickBtn_Line);
    if (btn_setting)
        btn_setting->onClick().AddListener(this, &UI_Panel_Control::OnClickBtn_Setting);
    btn_rotate = part_lookup::Find<MyBtn>(transform(), "btn_rotate", kOwner);
    if (btn_rotate) {
        btn_rotate->MyPointerDown().AddListener(this, &UI_Panel_Control::OnRotateDown);
        btn_rotate->MyPointerUp().AddListener(this, &UI_Panel_Control::OnRotateUp);
    }
    // Both holders are needed: with either missing, neither mirror gets its picture or button, and
    // the two sibling indices stay 0.
    if (glasses_left && glasses_right) {
        btn_glasses_left = part_lookup::Find<MyButton>(glasses_left.get(), "Btn", kOwner);
        btn_glasses_right = part_lookup::Find<MyButton>(glasses_right.get(), "Btn", kOwner);
        rawImg_left = part_lookup::Find<RawImage>(glasses_left.get(), "mask/RawImage", kOwner);
        rawImg_right = part_lookup::Find<RawImage>(glasses_right.get(), "mask/RawImage", kOwner);
        const int a = glasses_left->GetSiblingIndex(), b = glasses_right->GetSiblingIndex();
        // The authored order is recorded once, before any tap changes it. Mirrors at sibling
        // indices 3 and 4 give 4 as the front place and 3 as the back one.
        glassesUpIndex = std::max(a, b);
        glassesDownIndex = std::min(a, b);
    } else {
        Log::Error("{0}: no mirror holders", kOwner);
    }
    if (btn_glasses_left)
        btn_glasses_left->OnDoubleClick().AddListener(this, &UI_Panel_Control::OnDoubleTapLeft);
    if (btn_glasses_right)
        btn_glasses_right->OnDoubleClick().AddListener(this, &UI_Panel_Control::OnDoubleTapRight);
}

void UI_Panel_Control::Start() {
    if (obj_minMap) {
        obj_minMap->gameObject()->SetActive(true);
        rawImg_minMap = part_lookup::Find<RawImage>(obj_minMap.get(), "mask/RawImage", kOwner);
    }
    // Layout goes first because in portrait it computes the glassesScaleValue read on the next
    // line.
    Layout();
    const float s = Portrait() ? glassesScaleValue : 1.0f;
    Scale(glasses_left.get(), s);
    Scale(glasses_right.get(), s);
    isBig_left = false;
    isBig_right = false;
}

void UI_Panel_Control::OnDestroy() {
    // The removal names the same key, object and method as the subscription in Awake, so the event
    // centre keeps no callback to a destroyed component.
    EventCenter::Instance().RemoveListener(EventKeys::CarCameraType, this,
                                           &UI_Panel_Control::OnCarCameraType);
}

// The pointer is handed on just once, to the parts known at this moment; a wheel or pedal set
// assigned later needs another call.
void UI_Panel_Control::SetUIControl(UI_Controller* registry) {
    uI_Control = registry;
    if (uI_SteeringWheel) uI_SteeringWheel->ui_Cotrol = registry;
    if (uI_Power_Manual) uI_Power_Manual->uiCotrol = registry;
    if (uI_Power_Auto) uI_Power_Auto->uiCotrol = registry;
}

// ShownLever and ShownAccelerator follow this choice at once, but handlers already added do not
// move. Remove them before switching, since afterwards the Sub functions look at the other set.
void UI_Panel_Control::SetC1_C2(bool manual) {
    isC1 = manual;
    if (uI_Power_Auto) uI_Power_Auto->gameObject()->SetActive(!manual);
    if (uI_Power_Manual) uI_Power_Manual->gameObject()->SetActive(manual);
}

// Each side is set on its own, so one missing camera does not stop the other. The pictures are
// looked up in Awake, so an earlier call has no effect unless they were already assigned.
void UI_Panel_Control::SetRenderTex(Camera* camLeft, Camera* camRight) {
    if (rawImg_left && camLeft) rawImg_left->SetTexture(camLeft->targetTexture());
    if (rawImg_right && camRight) rawImg_right->SetTexture(camRight->targetTexture());
}

void UI_Panel_Control::SetWheelScale(float value) {
    if (!uI_SteeringWheel) return;
    // Slider 0 gives 0.7 and slider 1 gives 1.0; in portrait these become 0.84 and 1.2. The
    // orientation is read now, so after a turn of the screen the scale holds until the next call.
    const float s = (kScaleRange * value + kScaleBase) * (Portrait() ? kPortraitWheel : 1.0f);
    uI_SteeringWheel->transform()->SetLocalScale({s, s, 1});
}

void UI_Panel_Control::SetPowerScale(float value) {
    // Both sets are scaled, the hidden one too, so a change of car type needs no new call. Unlike
    // the wheel, the pedals get no portrait factor.
    const float s = kScaleRange * value + kScaleBase;
    if (uI_Power_Auto) uI_Power_Auto->transform()->SetLocalScale({s, s, 1});
    if (uI_Power_Manual) uI_Power_Manual->transform()->SetLocalScale({s, s, 1});
}

void UI_Panel_Control::ViewGlasses(bool isView) {
    if (glasses_left) glasses_left->gameObject()->SetActive(isView);
    if (glasses_right) glasses_right->gameObject()->SetActive(isView);
}

// Null when the chosen set or its lever is absent; the handler templates then do nothing.
UI_Handle* UI_Panel_Control::ShownLever() const {
    if (isC1) return uI_Power_Manual ? uI_Power_Manual->handle.get() : nullptr;
    return uI_Power_Auto ? uI_Power_Auto->handle.get() : nullptr;
}

UI_Button* UI_Panel_Control::ShownAccelerator() const {
    if (isC1) return uI_Power_Manual ? uI_Power_Manual->go.get() : nullptr;
    return uI_Power_Auto ? uI_Power_Auto->go.get() : nullptr;
}

void UI_Panel_Control::OnCarCameraType() {
    Layout();
}

// Recomputes everything from the current screen, view and enlargement flags, so it may run again
// at each view change. In landscape it returns before touching anything.
void UI_Panel_Control::Layout() {
    if (!Portrait()) return;
    ScreenOrientationDetector* detector = ScreenOrientationDetector::Instance();
    auto* canvas = uI_Control ? uI_Control->gameObject()->transformAs<RectTransform>() : nullptr;
    if (!canvas) {
        Log::Error("{0}: no registry rect to lay out in", kOwner);
        return;
    }
    // black_y acts as a fraction of the canvas height: 0.25 of a canvas 1920 high makes a band of
    // 480. The placements below use this same unit.
    const float w = detector->black_y * canvas->rect().height;
    _width = w;
    const int view = GameInfo::Instance()->cameraMode;
    // Camera modes 1 and 2 get the in-car layout, every other value the outside one.
    const bool inCar = view == 1 || view == 2;

    float s = 1;
    // The left mirror's height sets the scale for both. For a band of 480 and a mirror of 200, the
    // in-car scale is 480 / 200 * 0.5 = 1.2 and the outside scale about 0.79. The caps of 2 and
    // 1.5 hold small mirrors back, and the height test avoids a division by zero.
    const float mirrorHeight = glasses_left ? glasses_left->rect().height : 0.0f;
    if (mirrorHeight > 0)
        s = inCar ? std::min(w / mirrorHeight * kInCarShare, kInCarMaxScale)
                  : std::min(w / mirrorHeight * kOutsideShare, kOutsideMaxScale);
    else
        LogFlatHolder();
    // The stored value leaves out the enlargement, so that a later double tap can double it or
    // return to it.
    glassesScaleValue = s;
    Scale(glasses_left.get(), s * (isBig_left ? 2.0f : 1.0f));
    Scale(glasses_right.get(), s * (isBig_right ? 2.0f : 1.0f));

    if (RectTransform* map = obj_minMap.get()) {
        if (inCar) {
            Scale(map, s);
            // In the car the map shares the mirrors' scale and sits half a band lower, at -240 for
            // a band of 480.
            map->SetAnchoredPosition({0, -0.5f * w});
        } else {
            // Outside, the map is sized by its own height and has no upper cap: 480 / 240 * 0.33 =
            // 0.66.
            const float mapHeight = map->rect().height;
            if (mapHeight > 0)
                minMapScaleValue = w / mapHeight * kOutsideShare;
            else {
                minMapScaleValue = 1;
                LogFlatHolder();
            }
            Scale(map, minMapScaleValue);
            map->SetAnchoredPosition({0, 0});
        }
    }
    if (glasses_left) glasses_left->SetAnchoredPosition({0, 0});
    if (glasses_right) glasses_right->SetAnchoredPosition({0, 0});
    // The registry needs no further null check here, because without it there would be no canvas
    // and the method would have returned.
    if (UI_TiShi* hint = uI_Control->uiTiShi.get())
        if (auto* r = hint->gameObject()->transformAs<RectTransform>())
            r->SetAnchoredPosition3D({0, -w, 0});

    // The casts matter: whole-number division would cut a height-to-width ratio of 1.8 down to 1.
    const float k =
        (static_cast<float>(Screen::height()) / static_cast<float>(Screen::width()) - kTallRatio) /
        kTallRatioSpan;
    // A ratio up to 1.4 gives the full band height. At 1.8, k is 0.5 and the factor 0.925; from
    // 2.2 on, k is held at 1 and the factor at 0.85.
    const float offset = k < 0 ? 1.0f : 1.0f - kTallLift * std::min(k, 1.0f);
    Log::Info("offsetValue:{0}", offset);
    if (ImageBg) ImageBg->SetAnchoredPosition3D({0, offset * w, 0});

    // The tutorials' pointers follow the controls they point at.
    if (GameInfo::Instance()->isKeEr) {
        UI_Panel_Tutorial* tutorial = uI_Control->uiPanelTutorial.get();
        UI_Tutorial_Wheel* overlay = tutorial ? tutorial->wheel.get() : nullptr;
        // World positions are copied, so overlay and wheel may have different parents. This is a
        // one-time copy that is renewed at the next layout.
        if (overlay && uI_SteeringWheel)
            overlay->transform()->SetPosition(uI_SteeringWheel->transform()->position());
    } else if (UI_Tutorial_Step* steps = uI_Control->uiTutorialStep.get()) {
        // This has to follow the placement of ImageBg above, or the group would land on the band's
        // previous position.
        if (steps->trans_Group && ImageBg) steps->trans_Group->SetPosition(ImageBg->position());
    }
}

// Layout can run many times, so the flag limits the message to one for this component's lifetime,
// whichever holder was flat first.
void UI_Panel_Control::LogFlatHolder() {
    if (holderHeightLogged_) return;
    holderHeightLogged_ = true;
    Log::Error("{0}: a HUD holder has no height; it keeps its scale", kOwner);
}

// Toggles one mirror between its layout scale and twice that: 1.2 becomes 2.4 and back. The
// enlarged mirror also takes the higher sibling index so that it lies over its neighbour, and
// gives it up when it shrinks. The flag flips even without a holder, and Layout reads it to keep
// an enlarged mirror large.
void UI_Panel_Control::OnClickBtn_BigGlasses(bool isLeft) {
    Log::Info("双击了");
    bool& big = isLeft ? isBig_left : isBig_right;
    RectTransform* holder = isLeft ? glasses_left.get() : glasses_right.get();
    big = !big;
    if (!holder) return;
    Scale(holder, (Portrait() ? glassesScaleValue : 1.0f) * (big ? 2.0f : 1.0f));
    holder->SetSiblingIndex(big ? glassesUpIndex : glassesDownIndex);
}

void UI_Panel_Control::OnClickBtn_Camera() {
    EventTriggerExt::TriggerEvent(this, EventKeys::CarCameraChoose);
}

void UI_Panel_Control::OnClickBtn_MinMap() {
    // The object's own active flag is the only record of the toggle, so the next tap stays right
    // even if other code hid the map.
    if (obj_minMap) obj_minMap->gameObject()->SetActive(!obj_minMap->gameObject()->activeSelf());
}

void UI_Panel_Control::OnClickBtn_Line() {
    EventTriggerExt::TriggerEvent(this, EventKeys::Pause);
    if (uI_Control && uI_Control->uiPanelLoad)
        uI_Control->uiPanelLoad->gameObject()->SetActive(true);
}

void UI_Panel_Control::OnClickBtn_Setting() {
    // Pausing without a panel to resume from would freeze the drive.
    if (!uI_Control || !uI_Control->uiPanelSetting) return;
    EventTriggerExt::TriggerEvent(this, EventKeys::Pause);
    uI_Control->uiPanelSetting->gameObject()->SetActive(true);
}

// Looking around lasts as long as the button is held: true goes out on press, and OnRotateUp sends
// the matching false on release.
void UI_Panel_Control::OnRotateDown() {
    EventTriggerExt::TriggerEvent(this, EventKeys::CarCameraOnOff, true);
}

void UI_Panel_Control::OnRotateUp() {
    EventTriggerExt::TriggerEvent(this, EventKeys::CarCameraOnOff, false);
}
