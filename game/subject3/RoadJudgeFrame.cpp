/*
 * Judges a drive through an item's stages. Bus events and the per-frame speed check go through
 * `SetStep` into `blStep`, one flag per checklist line, and when the car enters an active area
 * `InArea` turns the current stage's unmet flags into error texts. With no errors it goes to the
 * next stage or, after the last, to `EndExam`; an error leads to `EndExam` at once. `Awake` must
 * set `watching_` before `Start` picks a head, and both heads attach the listeners before
 * activating the first area. While a demonstration is watched the flags are still kept.
 */
#include "game/subject3/RoadJudgeFrame.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/UiTweens.h"
#include "game/cockpit/UI_Controller.h"
#include "game/cockpit/UI_ExamStep.h"
#include "game/cockpit/UI_Panel_Control.h"
#include "game/cockpit/UI_Panel_Control_KeSan.h"
#include "game/cockpit/UI_Panel_ExamStop.h"
#include "game/cockpit/UI_Panel_KeSanExam.h"
#include "game/cockpit/UI_Panel_KeSanPause.h"
#include "game/cockpit/UI_Panel_KeSanTeacher.h"
#include "game/cockpit/UI_Power_Auto.h"
#include "game/cockpit/UI_Power_Manual.h"
#include "game/course/AreaCollider.h"
#include "game/course/CarPosMsg.h"
#include "game/course/SceneCamera.h"
#include "game/frame/EventCenter.h"
#include "game/frame/EventName.h"
#include "game/frame/GameController_KeMuSan.h"
#include "game/frame/GameInfo.h"
#include "game/subject3/ItemPanels.h"
#include "game/vehicle/CarController.h"

using namespace engine;
using namespace item_panels;

namespace {

using BoolHandler = void (RoadJudgeFrame::*)(bool);
using FloatHandler = void (RoadJudgeFrame::*)(float);
// `BrakePedalEvent` is overloaded, and `Wire` hands handlers to a generic lambda that cannot
// choose between overloads; these typed constants pick one each.
constexpr BoolHandler kBrakePedal = &RoadJudgeFrame::BrakePedalEvent;
constexpr FloatHandler kBrakeSlider = &RoadJudgeFrame::BrakePedalEvent;

}  // namespace

RoadJudgeFrame::RoadJudgeFrame(Settings settings) : settings_(std::move(settings)) {
    // Texts and flags are built side by side under the same two indices, stage and line: a stage
    // of three steps gets three false flags. `SetStep` and `InArea` rely on that match.
    for (const Stage& s : settings_.stages) {
        uiStep.push_back(s.steps);
        blStep.emplace_back(s.steps.size(), false);
    }
    errorStr = settings_.errorStr;
    joined_.reserve(256);
}

void RoadJudgeFrame::Awake() {
    gameControl = GameController_KeMuSan::GetInstance();
    if (!gameControl) Log::Error("{0}: no Subject 3 scene controller", settings_.item);
    watching_ = GameInfo::Instance()->modes == Mode::Teacher;
    if (settings_.hidesHud && !watching_) Show(Hud(gameControl.get()), false);
}

void RoadJudgeFrame::Start() {
    GetArea();
    if (watching_ || GameInfo::Instance()->isAllExam) {
        cor = StartCoroutine(PlaySart_AllExam());
    } else {
        SetUIView();
        cor = StartCoroutine(PlaySart());
    }
}

void RoadJudgeFrame::Update() {
    if (isCheck) CheckUpdate();
}

void RoadJudgeFrame::OnDestroy() {
    StopAllCoroutines();
    EventCenter::Instance().Clear();
}

void RoadJudgeFrame::GetArea() {
    // Slots start null and keep their place when an area is missing, so index i always means
    // `Area` i + 1 and `ActivateArea` can go by number.
    areas.assign(static_cast<size_t>(settings_.areaCount), nullptr);
    for (int i = 0; i < settings_.areaCount; ++i) {
        const std::string name = "Area" + std::to_string(i + 1);
        Transform* child = transform()->Find(name);
        AreaCollider* area = child ? child->gameObject()->GetComponent<AreaCollider>() : nullptr;
        if (!area) {
            Log::Error(child ? "{0}: {1} has no AreaCollider" : "{0}: no check area {1}",
                       settings_.item, name);
            continue;
        }
        area->actionEnter_Car.Add(
            [this, i] {
                if (!passed_) InArea(i);
            },
            this);
        // Off until `ActivateArea` turns it on; otherwise the car could enter a later stage's area
        // and have the current stage judged there.
        area->gameObject()->SetActive(false);
        areas[static_cast<size_t>(i)] = area;
    }
}

void RoadJudgeFrame::SetUIView() {
    UI_Controller* ui = Registry(gameControl.get());
    if (ui) Show(ui->uiPanelKeSanTeacher, true);
}

Routine RoadJudgeFrame::PlaySart() {
    GameController_KeMuSan* gc = gameControl.get();
    UI_Controller* ui = Registry(gc);
    if (UI_Panel_KeSanTeacher* teacher = ui ? ui->uiPanelKeSanTeacher.get() : nullptr)
        co_await teacher->DownTimeIE();
    Show(Hud(gc), true);
    ShowChecklist();
    // Listening starts before the pedals move, so `AddEvent` records the brake slider's position
    // from before the drive-off tween. The speed check and the first area come last, once the
    // drive-off has been started.
    AddEvent();
    ShiftToFirstOrDrive(gc);
    co_await WaitForSeconds(kGearToDriveOff);
    TweenPedal(DriveOffPedal(gc), settings_.driveOff);
    isCheck = true;
    ActivateArea(0, true);
}

Routine RoadJudgeFrame::PlaySart_AllExam() {
    co_await WaitForFixedUpdate();
    if (!watching_) {
        Show(Hud(gameControl.get()), true);
        if (UI_ExamStep* list = Checklist(gameControl.get())) list->Clear();
        ShowChecklist();
    }
    AddEvent();
    isCheck = true;
    ActivateArea(0, true);
}

void RoadJudgeFrame::ShowChecklist() {
    if (watching_) return;
    if (UI_ExamStep* list = Checklist(gameControl.get())) {
        if (list->text_Title) list->text_Title->SetText(settings_.title);
        list->SetUI(uiStep[static_cast<size_t>(stage_)]);
        Show(list, true);
    }
    UI_Panel_Control_KeSan* hud = HudKeSan(gameControl.get());
    if (hud && settings_.showLooks) {
        Show(hud->btn_LookAt_L, true);
        Show(hud->btn_LookAt_R, true);
        Show(hud->uI_ExamScore, true);
    }
}

void RoadJudgeFrame::AddEvent() {
    if (settings_.listeners & kBrake) {
        // Remembered rather than asked again later, so `SubEvent` detaches from the same key that
        // was attached even if `isC1` has changed by then.
        brakeOnSlider_ = !GameInfo::Instance()->isC1;
        // The slider's value before this item: a report counts only below it.
        UI_Power_Auto* automatic = AutoSet(gameControl.get());
        lastBrakeValue_ = automatic && automatic->stop ? automatic->stop->value : 1.0f;
    }
    Wire(true);
    listening_ = true;
}

void RoadJudgeFrame::SubEvent() {
    if (!listening_) return;
    listening_ = false;
    Wire(false);
}

void RoadJudgeFrame::Wire(bool add) {
    EventCenter& bus = EventCenter::Instance();
    const auto wire = [&](auto key, auto handler) {
        if (add)
            bus.AddListener(key, this, handler);
        else
            bus.RemoveListener(key, this, handler);
    };
    const unsigned l = settings_.listeners;
    if (l & kBrake) {
        if (brakeOnSlider_)
            wire(EventKeys::BrakeAutoSlider, kBrakeSlider);
        else
            wire(EventKeys::BrakePedal, kBrakePedal);
    }
    if (l & kLooks) {
        wire(EventKeys::CarLookAt_First, &RoadJudgeFrame::CameraLookAt);
        wire(EventKeys::CarLookAt_Second, &RoadJudgeFrame::CameraLookAt);
    }
    if (l & kTurnLight) wire(EventKeys::TurnLight, &RoadJudgeFrame::TurnLightEvent);
    if (l & kRoadLine) wire(EventKeys::CarAtRoadLine, &RoadJudgeFrame::CarAtRoadLineEvent);
    if (l & kRoadLineFirst)
        wire(EventKeys::CarAtRoadLine_First, &RoadJudgeFrame::CarAtRoadLineEvent);
    if (l & kTrafficLight)
        wire(EventKeys::CarInTrafficLight, &RoadJudgeFrame::CarInTrafficLightEvent);
}

void RoadJudgeFrame::CheckUpdate() {
    if (!settings_.speed.valid()) return;
    const CarController* car = Car(gameControl.get());
    const float v = car ? car->speed : 0;
    // A live step: it falls back to unmet when the speed leaves the open range, so what counts is
    // the last speed checked before the area is entered. A missing car reads as 0.
    SetStep(settings_.speed, kMinSpeed < v && v < kMaxSpeed);
}

void RoadJudgeFrame::SetStep(StepRef step, bool met) {
    if (!step.valid() || step.stage < 0 || static_cast<size_t>(step.stage) >= blStep.size()) return;
    std::vector<bool>& flags = blStep[static_cast<size_t>(step.stage)];
    if (static_cast<size_t>(step.line) >= flags.size()) return;
    flags[static_cast<size_t>(step.line)] = met;
    // The flag is stored for whichever stage the step names, but the checklist shows only the
    // current one: a step of stage 1 met during stage 0 is kept without being drawn.
    if (step.stage != stage_ || watching_) return;
    UI_ExamStep* list = Checklist(gameControl.get());
    // Live steps are set every frame; the line is written when it shows something else.
    const auto line = static_cast<size_t>(step.line);
    if (list && (line >= list->bl_used.size() || list->bl_used[line] != met))
        list->IsOver(step.line, met);
}

const CarPosMsg* RoadJudgeFrame::LaneReading() const {
    const CarController* car = Car(gameControl.get());
    const CarPosMsg* lanes = car ? car->carPosMsg.get() : nullptr;
    return lanes && lanes->currentArea ? lanes : nullptr;
}

void RoadJudgeFrame::BrakePedalEvent(bool isDown) {
    if (isDown) SetStep(settings_.brake, true);
}

void RoadJudgeFrame::BrakePedalEvent(float value) {
    // Releasing (the drive-off tween) reports rising values below 1: only a press counts.
    if (value < 1 && value < lastBrakeValue_) SetStep(settings_.brake, true);
    // Stored for ignored reports too, so each is compared with the one just before it: after a
    // start at 0, reports of 0.4 and 0.9 rise and do not count, then 0.7 does.
    lastBrakeValue_ = value;
}

void RoadJudgeFrame::CameraLookAt(bool isLeft) {
    SetStep(isLeft ? settings_.lookLeft : settings_.lookRight, true);
}

void RoadJudgeFrame::TurnLightEvent(int index) {
    if (index == -1) SetStep(settings_.signalLeft, true);
    if (index == 1) SetStep(settings_.signalRight, true);
}

void RoadJudgeFrame::CarAtRoadLineEvent(bool, RoadLineType) {}

void RoadJudgeFrame::CarInTrafficLightEvent(bool isIn, TrafficLightGroup* lightGroup) {
    UI_Panel_Control_KeSan* hud = HudKeSan(gameControl.get());
    UI_TrafficLlight* lights = hud ? hud->uI_TrafficLlight.get() : nullptr;
    if (!lights) return;
    Show(lights, isIn);
    if (isIn) lights->AddAction(lightGroup);
}

void RoadJudgeFrame::InArea(int) {
    const Stage& s = settings_.stages[static_cast<size_t>(stage_)];
    const std::vector<bool>& flags = blStep[static_cast<size_t>(stage_)];
    for (size_t i = 0; i < flags.size(); ++i) {
        if (flags[i]) continue;
        const size_t e = s.errors.empty() ? i : static_cast<size_t>(s.errors[i]);
        if (e < errorStr.size()) errorStrList.push_back(errorStr[e]);
    }
    if (static_cast<size_t>(stage_ + 1) < settings_.stages.size() && errorStrList.empty())
        StartNextStage(stage_ + 1);
    else
        EndExam();
}

void RoadJudgeFrame::StartNextStage(int next) {
    StartCoroutine(NextStage(next));
}

Routine RoadJudgeFrame::NextStage(int next, bool switchAreas) {
    const int judged = stage_;
    // Moved on before the wait, so the old stage is no longer judged or drawn; `judged` keeps its
    // number for switching its area off.
    stage_ = next;
    // `InArea` starts this from an area's enter callback; the wait moves the area changes out of
    // that callback into a later physics step.
    co_await WaitForFixedUpdate();
    if (!watching_) {
        if (UI_ExamStep* list = Checklist(gameControl.get())) {
            list->Clear();
            list->SetUI(uiStep[static_cast<size_t>(next)]);
            Show(list, true);
        }
    }
    if (!switchAreas) co_return;
    ActivateArea(judged, false);
    ActivateArea(next, true);
}

void RoadJudgeFrame::ActivateArea(int index, bool on) {
    if (index >= 0 && static_cast<size_t>(index) < areas.size())
        Show(areas[static_cast<size_t>(index)], on);
}

bool RoadJudgeFrame::TryEnd(std::string_view how) {
    GameController_KeMuSan* gc = gameControl.get();
    if (!gc) return true;
    std::string reason(settings_.item);
    reason += ' ';
    reason += how;
    return gc->TryEndItem(reason);
}

void RoadJudgeFrame::EndExam() {
    GameController_KeMuSan* gc = gameControl.get();
    UI_Controller* ui = Registry(gc);
    UI_Panel_ExamStop* result = ui ? ui->uiPanelExamStop.get() : nullptr;
    const int numb = ResultSlot();
    joined_.clear();
    for (const std::string& text : errorStrList) {
        joined_ += text;
        joined_ += '\n';
    }
    if (!errorStrList.empty()) {
        // The end is claimed before the result is written, so an ending that comes second cannot
        // overwrite the first one's message. This branch is tested first, so missed steps end the
        // item even while watching.
        if (!TryEnd("EndExam")) return;
        if (result) result->SetMessage_KeSan_Str(FaultScore(), numb, joined_);
    } else if (watching_) {
        // The demonstration beside it ends the item.
        passed_ = true;
        // Nothing is claimed here, so the latch stays free for the demonstration's `EndTeacher`;
        // area judging, the speed check and the listeners are shut off instead.
        isCheck = false;
        SubEvent();
        return;
    } else if (GameInfo::Instance()->isAllExam && settings_.handsOver) {
        // A hand-over is no end: the route goes on unless something else has ended it.
        if (gc && gc->itemEnded()) return;
        if (ui && ui->uiPanelKeSanExam) Show(ui->uiPanelKeSanExam->tranTitle, false);
        // Set before the hand-over, so an area entered while the route moves on is no longer
        // judged here.
        passed_ = true;
        if (gc) gc->AllExamNext();
        SubEvent();
        return;
    } else {
        if (!TryEnd("EndExam")) return;
        if (result) result->SetMessage_KeSan(100, numb);
    }
    ShowResult(true);
}

void RoadJudgeFrame::EndFalse(const std::string& text) {
    // An immediate failure: score 0 with this one text, whatever steps were ticked, and without
    // the top-down picture.
    if (!TryEnd("EndFalse")) return;
    UI_Controller* ui = Registry(gameControl.get());
    if (UI_Panel_ExamStop* result = ui ? ui->uiPanelExamStop.get() : nullptr)
        result->SetMessage_KeSan_Str(0, ResultSlot(), text);
    ShowResult(false);
}

void RoadJudgeFrame::ShowResult(bool withTopPicture) {
    GameController_KeMuSan* gc = gameControl.get();
    if (withTopPicture && gc && gc->sceneCamera) gc->sceneCamera->TopCamera_KeSan();
    if (gc) gc->Pause();
    if (UI_Controller* ui = Registry(gc)) {
        Show(ui->uiPanelKeSanExam, false);
        Show(ui->uiPanelKeSanPause, false);
        Show(ui->uiPanelExamStop, true);
    }
    // The driving panel is hidden only together with the top-down picture; the checklist goes in
    // both cases.
    if (withTopPicture) Show(HudKeSan(gc), false);
    Show(Checklist(gc), false);
}
