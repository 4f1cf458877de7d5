/*
 * Binds the two look buttons, hides the exam widgets at start-up and then reacts to clicks and to
 * one bus event. A click goes out again as a bus event chosen by the store's camera mode, while a
 * camera change moves the checklist strip. The bus listener is added in Awake and removed in
 * OnDestroy, so the strip keeps following the map while this panel is hidden.
 */
#include "game/cockpit/UI_Panel_Control_KeSan.h"

#include "engine/ui/RectTransform.h"
#include "game/cockpit/UI_Controller.h"
#include "game/cockpit/UI_Panel_Control.h"
#include "game/frame/EventCenter.h"
#include "game/frame/EventName.h"
#include "game/frame/EventTriggerExt.h"
#include "game/frame/GameInfo.h"
#include "game/frame/PartLookup.h"

using namespace engine;

namespace {

constexpr std::string_view kOwner = "UI_Panel_Control_KeSan";

void Hide(Component* c) {
    if (c) c->gameObject()->SetActive(false);
}

}  // namespace

void UI_Panel_Control_KeSan::Awake() {
    EventCenter::Instance().AddListener(EventKeys::CarCameraType, this,
                                        &UI_Panel_Control_KeSan::OnCarCameraType);
    btn_LookAt_L = part_lookup::Find<Button>(transform(), "Btn_LookAt_L", kOwner);
    btn_LookAt_R = part_lookup::Find<Button>(transform(), "Btn_LookAt_R", kOwner);
    if (btn_LookAt_L) btn_LookAt_L->onClick().AddListener(this, &UI_Panel_Control_KeSan::LookLeft);
    if (btn_LookAt_R) btn_LookAt_R->onClick().AddListener(this, &UI_Panel_Control_KeSan::LookRight);
    // Looked up once here; with no remind area, or no text under it, SetRemindText does nothing.
    if (tranRemind) textRemind = tranRemind->gameObject()->GetComponentInChildren<Text>(true);
    Hide(btn_LookAt_L.get());
    Hide(btn_LookAt_R.get());
    Hide(uI_ExamStep.get());
    Hide(uI_ExamScore.get());
    Hide(uI_TrafficLlight.get());
    Hide(tranRemind.get());
}

void UI_Panel_Control_KeSan::OnDestroy() {
    EventCenter::Instance().RemoveListener(EventKeys::CarCameraType, this,
                                           &UI_Panel_Control_KeSan::OnCarCameraType);
}

void UI_Panel_Control_KeSan::OnClickBtn_LookAt(bool isLeft) {
    if (GameInfo::Instance()->cameraMode == 1)
        EventTriggerExt::TriggerEvent(this, EventKeys::CarLookAt_First, isLeft);
    else
        EventTriggerExt::TriggerEvent(this, EventKeys::CarLookAt_Second, isLeft);
}

void UI_Panel_Control_KeSan::SetRemindText(const std::string& text) {
    if (textRemind) textRemind->SetText(text);
}

void UI_Panel_Control_KeSan::OnCarCameraType() {
    UI_Panel_Control* hud = uI_Control ? uI_Control->uiPanelControl.get() : nullptr;
    RectTransform* map = hud ? hud->obj_minMap.get() : nullptr;
    if (!map || !uI_ExamStep) return;
    // The strip's y is the map's y less its scaled height: y 100, height 200 and scale 0.5 give
    // 100 - 200 * 0.5 = 0. Both are local positions, so map and strip line up only in a common
    // parent space.
    const Vector3 under =
        map->localPosition() - Vector3{0, map->rect().height * map->localScale().y, 0};
    uI_ExamStep->transform()->SetLocalPosition(under);
}
