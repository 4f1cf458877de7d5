/*
 * Points at the controls, either one after another in the guided tutorial or as the hint for one
 * quiz item. The tutorial is moved from outside: StartTutorials shows pointer 0, and each call of
 * Step goes on by one until the closing panel comes. A hint runs by itself: SetTiShi picks a
 * routine, which hands its steps to PointerHint, and that polls Holds until each step is done.
 * Both use the same pointers, in one of two sets that is_0_1_2 selects.
 */
#include "game/lightquiz/UI_LS_Tutorial.h"

#include <string>

#include "engine/core/Log.h"
#include "game/frame/GameInfo.h"
#include "game/lightquiz/GameControl_LS.h"
#include "game/lightquiz/LightJudge.h"
#include "game/lightquiz/LightQuizTexts.h"
#include "game/lightquiz/UI_Control_LS.h"
#include "game/lightquiz/UI_LS_Question.h"
#include "game/lightquiz/UI_LS_TitleUp.h"

using engine::GameObject;
using engine::Log;
using engine::Transform;
using PointerList = std::vector<engine::Ref<GameObject>>;

namespace {

GameObject* FindObject(Transform* root, const char* path) {
    Transform* t = root->Find(path);
    if (!t) Log::Error("UI_LS_Tutorial: the tutorial panel has no \"{0}\"", path);
    return t ? t->gameObject() : nullptr;
}

void Show(const engine::Ref<GameObject>& object, bool visible) {
    if (object) object->SetActive(visible);
}

// Only pointer `visible` of the list shown (none for -1).
void ShowOnly(PointerList& list, int visible) {
    for (int k = 0; k < static_cast<int>(list.size()); ++k)
        Show(list[static_cast<size_t>(k)], k == visible);
}

}  // namespace

void UI_LS_Tutorial::Awake() {
    GetUI();
}

void UI_LS_Tutorial::GetUI() {
    panelend = FindObject(transform(), "EndPanel");
    if (GameObject* b = FindObject(transform(), "EndPanel/Btn"))
        btn_end = b->GetComponent<engine::Button>();
    panelend_tishi = FindObject(transform(), "EndPanelTishi");
    if (GameObject* b = FindObject(transform(), "EndPanelTishi/Btn"))
        btn_close = b->GetComponent<engine::Button>();
    if (GameObject* t = FindObject(transform(), "EndPanelTishi/Text"))
        hintText_ = t->GetComponent<engine::Text>();
    if (btn_end) btn_end->onClick().AddListener(this, &UI_LS_Tutorial::OnClickBtn_End);
    if (btn_close) btn_close->onClick().AddListener(this, &UI_LS_Tutorial::OnClickBtn_EndTiShi);
    // Both closing panels start hidden; Step opens the first after the last pointer, and a hint
    // routine opens the second when it is done.
    Show(panelend, false);
    Show(panelend_tishi, false);
    CollectPointers("BtnList_3_4", btnParent_3_4, btnList_3_4);
    CollectPointers("BtnList_0_1_2", btnParent_0_1_2, btnList_0_1_2);
}

// Fills one list in child order, so a pointer's number is its place under the holder. The list is
// emptied first, so a second run cannot double it. Without a holder it stays empty and the parent
// is null.
void UI_LS_Tutorial::CollectPointers(const char* name, engine::Ref<Transform>& parent,
                                     PointerList& list) {
    GameObject* holder = FindObject(transform(), name);
    parent = holder ? holder->transform() : nullptr;
    list.clear();
    if (!holder) return;
    for (Transform* child : holder->transform()->children()) {
        list.emplace_back(child->gameObject());
        // Pictures only: the control under a pointer takes the touch.
        if (auto* b = child->gameObject()->GetComponent<engine::Button>()) b->SetEnabled(false);
    }
    if (static_cast<int>(list.size()) != kPointers)
        Log::Error("UI_LS_Tutorial: \"{0}\" holds {1} pointers, {2} expected", name, list.size(),
                   kPointers);
}

PointerList& UI_LS_Tutorial::LayoutPointers() {
    return is_0_1_2 ? btnList_0_1_2 : btnList_3_4;
}

// Shows the holder of the current switch layout, hides the other one, and then shows one pointer.
// is_0_1_2 is read afresh on each call.
void UI_LS_Tutorial::ShowPointers(int visible) {
    const bool levers = is_0_1_2;
    if (btnParent_0_1_2) btnParent_0_1_2->gameObject()->SetActive(levers);
    if (btnParent_3_4) btnParent_3_4->gameObject()->SetActive(!levers);
    ShowOnly(LayoutPointers(), visible);
}

void UI_LS_Tutorial::StartTutorials() {
    Show(panelend, false);
    step = 0;
    // lightTutorialsStep counts from 1 while `step` counts from 0; Step keeps the same distance.
    if (GameInfo* info = GameInfo::Instance()) info->lightTutorialsStep = 1;
    ShowPointers(0);
}

// Goes on by one pointer whatever the argument is. The last pointer is number kPointers - 1, so
// reaching kPointers hides them all and opens the closing panel. Further calls end in the same
// branch.
void UI_LS_Tutorial::Step(int) {
    ++step;
    if (GameInfo* info = GameInfo::Instance()) info->lightTutorialsStep = step + 1;
    if (step >= kPointers) {
        ShowPointers(-1);
        Show(panelend, true);
        return;
    }
    ShowPointers(step);
}

// Leads from the tutorial straight into practice. The change to practice comes before
// OnClickBtn_Start, because that call already starts a question in the mode then set.
void UI_LS_Tutorial::OnClickBtn_End() {
    if (uiControl) {
        uiControl->ReSetAllLight();
        if (uiControl->uI_LS_TitleUp) uiControl->uI_LS_TitleUp->OnClickBtn_Practise();
        if (uiControl->uI_LS_Question) uiControl->uI_LS_Question->OnClickBtn_Start();
    }
    if (GameInfo* info = GameInfo::Instance()) info->isTutorials = false;
    gameObject()->SetActive(false);
    if (uiControl) uiControl->PlayClick();
}

void UI_LS_Tutorial::SetTiShi(int index) {
    // One hint at a time: a new one takes the pointers over.
    if (hint_) StopCoroutine(hint_);
    hint_.reset();
    // A Near left over from the learner's own try would otherwise meet a first check for Near at
    // once.
    currentType = LightBtnType::None;
    if (uiControl) uiControl->ReSetAllLight();
    Log::Info("IDDDK:" + std::to_string(index));
    // The hint depends on the kind of light use, not on the question number, so questions of one
    // kind share a routine.
    switch (ItemOf(index)) {
        case LightItem::Dipped:
            hint_ = StartCoroutine(ThiShiIE_01());
            break;
        case LightItem::Alternate:
            hint_ = StartCoroutine(ThiShiIE_02());
            break;
        case LightItem::SideAndHazard:
            hint_ = StartCoroutine(ThiShiIE_03());
            break;
        case LightItem::FogAndHazard:
            hint_ = StartCoroutine(ThiShiIE_04());
            break;
        case LightItem::HighBeam:
            hint_ = StartCoroutine(ThiShiIE_05());
            break;
        case LightItem::LeftTurn:
            hint_ = StartCoroutine(ThiShiIE_06());
            break;
        case LightItem::RightTurn:
            hint_ = StartCoroutine(ThiShiIE_07());
            break;
        case LightItem::AllOff:
            hint_ = StartCoroutine(ThiShiIE_08());
            break;
        case LightItem::None:
            break;  // not an item: no hint
    }
}

// Closes the hint and gives back the mode that the question panel stored in oldType when its hint
// button was pressed.
void UI_LS_Tutorial::OnClickBtn_EndTiShi() {
    if (uiControl && uiControl->gameControl)
        uiControl->gameControl->lsType = uiControl->gameControl->oldType;
    Show(panelend_tishi, false);
    gameObject()->SetActive(false);
    if (uiControl) uiControl->PlayClick();
}

// Brings text, panels and pointers into a known state before a hint. The pointer list is chosen
// here, and PointerHint uses it through currentBtn for the whole hint.
void UI_LS_Tutorial::PrepareHint() {
    if (hintText_) hintText_->SetText(std::string(LightQuizTexts::kHintDone));
    // A closing panel left open by an earlier tutorial or hint would cover the pointers.
    Show(panelend, false);
    Show(panelend_tishi, false);
    ShowPointers(-1);
    currentBtn = &LayoutPointers();
}

// Checks on currentType hold only while that control is the last one recorded. Checks on the
// controller hold as long as its state does, even if it was set before the step began; without a
// controller they do not hold.
bool UI_LS_Tutorial::Holds(HintCheck check) const {
    const GameControl_LS* gc = uiControl ? uiControl->gameControl.get() : nullptr;
    switch (check) {
        case HintCheck::Width:
            return currentType == LightBtnType::Width;
        case HintCheck::Near:
            return currentType == LightBtnType::Near;
        case HintCheck::Far:
            return currentType == LightBtnType::Far;
        case HintCheck::Left:
            return currentType == LightBtnType::Left;
        case HintCheck::Right:
            return currentType == LightBtnType::Right;
        case HintCheck::TwoFlashes:
            return gc && gc->farNumb > 1;
        case HintCheck::Fog:
            return gc && gc->isFog;
        case HintCheck::Hazard:
            return gc && gc->isDoudle;
    }
    return false;
}

// Shows the pointer of each step until its check holds. With {1, Near} and {5, TwoFlashes},
// pointer 1 stays until dipped beam is chosen, then pointer 5 until farNumb reaches 2. The span
// does not own the steps, so their array must outlive the routine, as the static arrays below do.
engine::Routine UI_LS_Tutorial::PointerHint(std::span<const HintStep> steps) {
    PrepareHint();
    for (const HintStep& s : steps) {
        ShowOnly(*currentBtn, s.pointer);
        // Tested before the first wait, so a step that is already met passes without a pause.
        while (!Holds(s.until))
            co_await engine::WaitForFixedUpdate();
        ShowOnly(*currentBtn, -1);
    }
    Show(panelend_tishi, true);
}

engine::Routine UI_LS_Tutorial::ThiShiIE_01() {
    // The number is a place in whichever list is in use, so both layouts must keep their pointers
    // in the same order.
    static constexpr HintStep kSteps[] = {{1, HintCheck::Near}};
    co_await PointerHint(kSteps);
}

engine::Routine UI_LS_Tutorial::ThiShiIE_02() {
    static constexpr HintStep kSteps[] = {{1, HintCheck::Near}, {5, HintCheck::TwoFlashes}};
    co_await PointerHint(kSteps);
}

engine::Routine UI_LS_Tutorial::ThiShiIE_03() {
    static constexpr HintStep kSteps[] = {{0, HintCheck::Width}, {9, HintCheck::Hazard}};
    co_await PointerHint(kSteps);
}

engine::Routine UI_LS_Tutorial::ThiShiIE_04() {
    // Dipped beam has to come before fog, because the rotary switch accepts its fog button only
    // from there.
    static constexpr HintStep kSteps[] = {
        {1, HintCheck::Near}, {2, HintCheck::Fog}, {9, HintCheck::Hazard}};
    co_await PointerHint(kSteps);
}

engine::Routine UI_LS_Tutorial::ThiShiIE_05() {
    // Dipped beam comes first, since a push of the stalk lights the high-beam lamp only when
    // bl_near is set.
    static constexpr HintStep kSteps[] = {{1, HintCheck::Near}, {7, HintCheck::Far}};
    co_await PointerHint(kSteps);
}

engine::Routine UI_LS_Tutorial::ThiShiIE_06() {
    static constexpr HintStep kSteps[] = {{1, HintCheck::Near}, {6, HintCheck::Left}};
    co_await PointerHint(kSteps);
}

engine::Routine UI_LS_Tutorial::ThiShiIE_07() {
    static constexpr HintStep kSteps[] = {{1, HintCheck::Near}, {4, HintCheck::Right}};
    co_await PointerHint(kSteps);
}

// Has no steps to point at, as SetTiShi has already asked for all lights to be reset. Its text
// replaces the one that PrepareHint sets, so it must come after that call.
engine::Routine UI_LS_Tutorial::ThiShiIE_08() {
    PrepareHint();
    if (hintText_) hintText_->SetText(std::string(LightQuizTexts::kAllLightsOff));
    co_await engine::WaitForFixedUpdate();
    Show(panelend_tishi, true);
}
