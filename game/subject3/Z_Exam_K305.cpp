/*
 * Takes the car through four gear-change stages, each a list of flags that pedal and gear events
 * fill in order. StartStage resets the flags, shows the list and subscribes the handlers for an
 * up-shift or a down-shift. The stage's area calls InArea, which adds a text if a flag is missing;
 * a bad shift adds its texts through Fail. Both end in EndExam, where a non-empty errorStrList
 * fails the item and an empty one moves to the next stage or finishes. The handlers share bl_all
 * and stepIndex, so only one stage may run at a time.
 */
#include "game/subject3/Z_Exam_K305.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/cockpit/UI_Controller.h"
#include "game/cockpit/UI_ExamStep.h"
#include "game/cockpit/UI_Order.h"
#include "game/cockpit/UI_Panel_Control.h"
#include "game/cockpit/UI_Panel_ExamStop.h"
#include "game/cockpit/UI_Panel_KeSanExam.h"
#include "game/cockpit/UI_Panel_KeSanTeacher.h"
#include "game/frame/EventCenter.h"
#include "game/frame/EventName.h"
#include "game/frame/GameController_KeMuSan.h"
#include "game/frame/GameInfo.h"
#include "game/subject3/ItemPanels.h"
#include "game/subject3/KeSanItem.h"

using namespace engine;

namespace {

constexpr std::string_view kItem = "Z_Exam_K305";
constexpr float kPass = 100, kFail = 0;
// Child names by stage number; AreaOf must map the same numbers to the same areas.
constexpr const char* kAreaNames[k305::kStages] = {"Area1", "Area2", "Area3", "Area4"};

// Lines of a stage, by kind: the up-shift's throttle pressed and let go, clutch pressed,
// gear, clutch released; the down-shift's brake, clutch pressed, gear, clutch released.
constexpr size_t kUpGas = 0, kUpGasOff = 1, kUpClutch = 2, kUpGear = 3, kUpRelease = 4;
constexpr size_t kDownBrake = 0, kDownClutch = 1, kDownGear = 2, kDownRelease = 3;

UI_Panel_KeSanTeacher* Teaching(GameController_KeMuSan* gc) {
    UI_Controller* ui = gc ? gc->uI_Control.get() : nullptr;
    UI_Panel_KeSanTeacher* t = ui ? ui->uiPanelKeSanTeacher.get() : nullptr;
    if (!t) kesan_item::Missing(kItem, "uiPanelKeSanTeacher");
    return t;
}

void HidePickerAndBanner(GameController_KeMuSan* gc) {
    if (UI_Panel_KeSanTeacher* t = Teaching(gc)) {
        if (t->ui_Order) t->ui_Order->gameObject()->SetActive(false);
        if (t->tranTitle) t->tranTitle->gameObject()->SetActive(false);
    }
}

void ShowHud(GameController_KeMuSan* gc) {
    if (UI_Panel_Control* hud = kesan_item::Hud(gc, kItem)) hud->gameObject()->SetActive(true);
}

}  // namespace

void Z_Exam_K305::Awake() {
    gameControl = GameController_KeMuSan::GetInstance();
    source = gameObject()->GetComponent<AudioSource>();
}

void Z_Exam_K305::Start() {
    // The areas must be found before either opening routine runs, because both switch on area 0.
    GetArea();
    if (GameInfo::Instance()->isAllExam) {
        cor = StartCoroutine(PlaySart_AllExam());
    } else {
        SetUIView();
        cor = StartCoroutine(PlaySart());
    }
}

void Z_Exam_K305::OnDestroy() {
    StopAllCoroutines();
    EventCenter::Instance().Clear();
}

// Returns a reference so that GetArea can store the component it finds through it. Stage 0 is
// covered by the default.
Ref<AreaCollider>& Z_Exam_K305::AreaOf(int stage) {
    switch (stage) {
        case 1:
            return Area2;
        case 2:
            return Area3;
        case 3:
            return Area4;
        default:
            return Area1;
    }
}

// All four areas report to the same InArea, which cannot tell them apart and relies on stepIndex.
// They therefore start switched off and are switched on one at a time. A missing area is reported
// and the loop carries on with the rest.
void Z_Exam_K305::GetArea() {
    for (int k = 0; k < k305::kStages; ++k) {
        Transform* child = transform()->Find(kAreaNames[k]);
        Ref<AreaCollider>& area = AreaOf(k);
        area = child ? child->gameObject()->GetComponent<AreaCollider>() : nullptr;
        if (!area) {
            kesan_item::Missing(kItem, kAreaNames[k]);
            continue;
        }
        area->actionEnter_Car.Add(this, &Z_Exam_K305::InArea);
        area->gameObject()->SetActive(false);
    }
}

void Z_Exam_K305::SetArea(int stage, bool on) {
    if (Ref<AreaCollider>& area = AreaOf(stage)) area->gameObject()->SetActive(on);
}

void Z_Exam_K305::SetUIView() {
    if (UI_Panel_KeSanTeacher* t = Teaching(gameControl.get())) t->gameObject()->SetActive(true);
}

Routine Z_Exam_K305::PlaySart() {
    GameController_KeMuSan* gc = gameControl.get();
    if (UI_Panel_KeSanTeacher* t = Teaching(gc)) co_await t->DownTimeIE();
    HidePickerAndBanner(gc);
    ShowHud(gc);
    // No stage has subscribed its gear handler yet, so this gear change cannot be judged as the
    // learner's shift.
    kesan_item::PutInGear(gc, kItem);
    co_await WaitForSeconds(kControlGap);
    kesan_item::TweenDriveOff(gc, kReleasedPedal, kReleaseSeconds, kItem);
    SetArea(0, true);
    stepIndex = 0;
    StartCoroutine(StepIE_Add(0));
}

// There is no countdown, gear or pedal work here, as the car arrives already driving. Clearing the
// checklist removes rows left by the item before.
Routine Z_Exam_K305::PlaySart_AllExam() {
    co_await WaitForFixedUpdate();
    GameController_KeMuSan* gc = gameControl.get();
    ShowHud(gc);
    if (UI_ExamStep* steps = kesan_item::Checklist(gc, kItem)) steps->Clear();
    HidePickerAndBanner(gc);
    SetArea(0, true);
    stepIndex = 0;
    StartCoroutine(StepIE_Add(0));
}

// This and StepIE_Sub are the same call; StartStage works out the direction from the index.
Routine Z_Exam_K305::StepIE_Add(int index) {
    return StartStage(index);
}

Routine Z_Exam_K305::StepIE_Sub(int index) {
    return StartStage(index);
}

// The index must be 0 to 3, as it selects both the stage and its clip. Events are first subscribed
// 0.6 s after the start: 0.5 s before the list shows and 0.1 s after.
Routine Z_Exam_K305::StartStage(int index) {
    const k305::Stage& stage = k305::Stages()[static_cast<size_t>(index)];
    const bool up = k305::IsUpShift(index);
    // Done before the first wait, so flags from the stage just passed cannot count for this one.
    // The size becomes kUpLines or kDownLines to suit the kind of shift.
    bl_all.assign(up ? k305::kUpLines : k305::kDownLines, false);
    Ref<UI_ExamStep> steps = kesan_item::Checklist(gameControl.get(), kItem);
    if (steps) steps->Clear();
    co_await WaitForSeconds(kStageLead);
    PlayTextAndMusic(index);
    if (steps) {
        if (steps->text_Title) steps->text_Title->SetText(stage.title);
        steps->SetUI(stage.lines);
        steps->gameObject()->SetActive(true);
    }
    co_await WaitForSeconds(kListenLead);
    // An automatic car gets every line ticked and leaves before any handler is subscribed, so
    // ReturnOK holds when it reaches the area.
    if (!GameInfo::Instance()->isC1) {
        for (size_t i = 0; i < bl_all.size(); ++i)
            Tick(i);
        co_return;
    }
    EventCenter& bus = EventCenter::Instance();
    if (up) {
        bus.AddListener(EventKeys::KeSan_GasSlider, this, &Z_Exam_K305::KeSan_GasSliderEvent_Add);
        bus.AddListener(EventKeys::ClutchSlider, this, &Z_Exam_K305::KeSan_ClutchSliderEvent_Add);
        bus.AddListener(EventKeys::ShiftGears, this, &Z_Exam_K305::KeSan_ShiftGearsEvent_Add);
    } else {
        // Stage 3 adds the brake handler a second time; its flag is set once all the same.
        bus.AddListener(EventKeys::BrakePedal, this, &Z_Exam_K305::BrakePedalEvent_Sub);
        bus.AddListener(EventKeys::ClutchSlider, this, &Z_Exam_K305::KeSan_ClutchSliderEvent_Sub);
        bus.AddListener(EventKeys::ShiftGears, this, &Z_Exam_K305::KeSan_ShiftGearsEvent_Sub);
    }
}

// bl_all is what gets judged and the checklist only mirrors it, so a missing panel does not change
// the result. A line beyond the current list is ignored.
void Z_Exam_K305::Tick(size_t line) {
    if (line >= bl_all.size()) return;
    bl_all[line] = true;
    if (UI_ExamStep* steps = kesan_item::Checklist(gameControl.get(), kItem))
        steps->IsOver(static_cast<int>(line), true);
}

// Earlier texts are dropped so that the result names only this fault; the list is then never
// empty, which makes EndExam take its failing branch.
void Z_Exam_K305::Fail(const char* first, const char* second) {
    errorStrList.clear();
    errorStrList.emplace_back(first);
    if (second) errorStrList.emplace_back(second);
    EndExam();
}

void Z_Exam_K305::KeSan_GasSliderEvent_Add(float value) {
    if (value >= kGasPressed && !Ticked(kUpGas)) Tick(kUpGas);
    if (value == 0 && Ticked(kUpGas) && !Ticked(kUpGasOff)) {
        Tick(kUpGasOff);
        EventCenter::Instance().RemoveListener(EventKeys::KeSan_GasSlider, this,
                                               &Z_Exam_K305::KeSan_GasSliderEvent_Add);
    }
}

// Exactly 0.2 satisfies both comparisons, so the flags keep the press and the release apart: the
// press needs both throttle lines, the release needs the gear. A clutch pressed too early counts
// only if another value of 0.2 or less arrives after the throttle is let go.
void Z_Exam_K305::KeSan_ClutchSliderEvent_Add(float value) {
    if (Ticked(kUpGas) && Ticked(kUpGasOff) && value <= kClutchPoint && !Ticked(kUpClutch))
        Tick(kUpClutch);
    if (value >= kClutchPoint && Ticked(kUpGear) && !Ticked(kUpRelease)) {
        Tick(kUpRelease);
        EventCenter::Instance().RemoveListener(EventKeys::ClutchSlider, this,
                                               &Z_Exam_K305::KeSan_ClutchSliderEvent_Add);
    }
}

void Z_Exam_K305::KeSan_ShiftGearsEvent_Add(CarGears gears) {
    // The clutch line cannot be ticked without the throttle lines, so its absence may come from
    // either mistake and both texts are given. This test comes first, so even the right gear fails
    // without it.
    if (!Ticked(kUpClutch)) return Fail(k305::kNoGasBeforeUp, k305::kNoClutchBeforeUp);
    if (Ticked(kUpGear)) return;
    // Any reported gear other than the stage's target ends the item, with no second try.
    if (gears != k305::Stages()[static_cast<size_t>(stepIndex)].target) return Fail(k305::kWrongUp);
    Tick(kUpGear);
    EventCenter::Instance().RemoveListener(EventKeys::ShiftGears, this,
                                           &Z_Exam_K305::KeSan_ShiftGearsEvent_Add);
}

// Only the press counts; letting the brake go neither ticks nor clears anything.
void Z_Exam_K305::BrakePedalEvent_Sub(bool isDown) {
    if (isDown && !Ticked(kDownBrake)) Tick(kDownBrake);
}

void Z_Exam_K305::KeSan_ClutchSliderEvent_Sub(float value) {
    if (Ticked(kDownBrake) && value <= kClutchPoint && !Ticked(kDownClutch)) Tick(kDownClutch);
    if (value >= kClutchPoint && Ticked(kDownGear) && !Ticked(kDownRelease)) {
        Tick(kDownRelease);
        EventCenter::Instance().RemoveListener(EventKeys::ClutchSlider, this,
                                               &Z_Exam_K305::KeSan_ClutchSliderEvent_Sub);
    }
}

// The clutch line depends on the brake line, so a shift without it reports both possible causes.
void Z_Exam_K305::KeSan_ShiftGearsEvent_Sub(CarGears gears) {
    if (!Ticked(kDownClutch)) return Fail(k305::kNoClutchBeforeDown, k305::kNoBrakeBeforeDown);
    if (Ticked(kDownGear)) return;
    if (gears != k305::Stages()[static_cast<size_t>(stepIndex)].target)
        return Fail(k305::kWrongDown);
    Tick(kDownGear);
    EventCenter::Instance().RemoveListener(EventKeys::ShiftGears, this,
                                           &Z_Exam_K305::KeSan_ShiftGearsEvent_Sub);
}

bool Z_Exam_K305::ReturnOK() const {
    for (bool b : bl_all)
        if (!b) return false;
    return true;
}

void Z_Exam_K305::InArea() {
    if (gameControl && gameControl->itemEnded()) return;
    if (!ReturnOK()) {
        // Separates a clutch that was never released from a stage left undone earlier. Up-shift
        // flags 1,1,1,1,0 give kClutchNotReleased, while 1,1,0,0,0 give the stage's own unfinished
        // text. Writing i + 1 < size keeps an empty list from wrapping below zero.
        bool allButLast = !bl_all.empty();
        for (size_t i = 0; i + 1 < bl_all.size(); ++i)
            allButLast = allButLast && bl_all[i];
        // stepIndex reaches 4 after the last stage, so it is capped at 3 to stay inside the table.
        const size_t stage = static_cast<size_t>(std::min(stepIndex, k305::kStages - 1));
        errorStrList.push_back(allButLast ? k305::kClutchNotReleased
                                          : k305::Stages()[stage].unfinished);
    }
    EndExam();
}

void Z_Exam_K305::EndExam() {
    std::string joined;
    for (const std::string& text : errorStrList) {
        joined += text;
        joined += "\n";
    }
    Log::Info("{0}__{1}", joined, static_cast<int>(errorStrList.size()));
    GameController_KeMuSan* gc = gameControl.get();
    UI_Controller* ui = gc ? gc->uI_Control.get() : nullptr;
    const int numb = item_panels::ResultSlot();
    if (!errorStrList.empty()) {
        // The latch is tried before the message is written, so a later fault cannot replace the
        // result already shown.
        if (!gc || !gc->TryEndItem(kItem)) return;
        if (ui && ui->uiPanelExamStop)
            ui->uiPanelExamStop->SetMessage_KeSan_Str(kFail, numb, joined);
        kesan_item::ShowResult(gc, true, kItem);
        return;
    }
    // From here stepIndex names the stage to come and stepIndex - 1 the one just passed. Going
    // from 0 to 1, for example, switches Area1 off and Area2 on, then starts stage 1.
    ++stepIndex;
    Log::Info("次数{0}", stepIndex);
    if (stepIndex < k305::kStages) {
        // The passed area must go off, since another entry there would judge the new stage while
        // its flags are still empty.
        SetArea(stepIndex - 1, false);
        SetArea(stepIndex, true);
        StartCoroutine(k305::IsUpShift(stepIndex) ? StepIE_Add(stepIndex) : StepIE_Sub(stepIndex));
        return;
    }
    // The full route moves on without taking the end latch or showing a result; only an item run
    // alone goes on to show its pass.
    if (GameInfo::Instance()->isAllExam) {
        if (UI_Panel_KeSanExam* exam = ui ? ui->uiPanelKeSanExam.get() : nullptr;
            exam && exam->tranTitle)
            exam->tranTitle->gameObject()->SetActive(false);
        if (gc) gc->AllExamNext();
        return;
    }
    if (!gc || !gc->TryEndItem(kItem)) return;
    if (ui && ui->uiPanelExamStop) ui->uiPanelExamStop->SetMessage_KeSan(kPass, numb);
    kesan_item::ShowResult(gc, true, kItem);
}

// The index must be 0 to 3, as the array access is unchecked; it also builds the label passed with
// the clip.
void Z_Exam_K305::PlayTextAndMusic(int index) {
    kesan_item::PlayClip(source.get(), clipList[static_cast<size_t>(index)],
                         "clipList[" + std::to_string(index) + "]", kItem);
}
