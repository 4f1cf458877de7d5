/*
 * Runs a demonstration as one chain of routines: `Start` shows the panels and launches `PlaySart`,
 * which awaits the countdown, prepares checklist, blockers and gear, starts the pedals and then
 * awaits the item's own `PlaySteps`. Those steps use the small operations here, which find their
 * panel or camera through `gameControl` when called and act only if it is there. The frame keeps
 * the checklists, the heading wait under way and `ended_`, which `EndTeacher` sets once the
 * controller has accepted the end.
 */
#include "game/subject3/RoadDemoFrame.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/UiTweens.h"
#include "game/cockpit/UI_Controller.h"
#include "game/cockpit/UI_ExamStep.h"
#include "game/cockpit/UI_Order.h"
#include "game/cockpit/UI_Panel_Control.h"
#include "game/cockpit/UI_Panel_Control_KeSan.h"
#include "game/cockpit/UI_Panel_KeSanPause.h"
#include "game/cockpit/UI_Panel_KeSanTeacher.h"
#include "game/cockpit/UI_Panel_TeacherStop.h"
#include "game/cockpit/UI_Power_Auto.h"
#include "game/cockpit/UI_Power_Manual.h"
#include "game/cockpit/UI_SteeringWheel.h"
#include "game/frame/GameController_KeMuSan.h"
#include "game/frame/GameInfo.h"
#include "game/subject3/ItemPanels.h"
#include "game/vehicle/CarCamera.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/MouseFollowRotation.h"

using namespace engine;
using namespace item_panels;

namespace {

// The automatic brake slider fully pressed.
constexpr float kBrakePressed = 0;

CarCamera* CameraOf(GameController_KeMuSan* gc) {
    CarController* car = Car(gc);
    return car ? car->carCamera.get() : nullptr;
}

}  // namespace

RoadDemoFrame::RoadDemoFrame(Settings settings) : settings_(std::move(settings)) {
    // Copied from `settings_`, because the parameter has been moved from by now and its lists can
    // no longer be relied on.
    uiStep = settings_.steps;
}

void RoadDemoFrame::Awake() {
    gameControl = GameController_KeMuSan::GetInstance();
    if (!gameControl) Log::Error("{0}: no Subject 3 scene controller", settings_.item);
    source = GetComponent<AudioSource>();
}

void RoadDemoFrame::Start() {
    SetUIView();
    cor = StartCoroutine(PlaySart());
}

void RoadDemoFrame::SetUIView() {
    GameController_KeMuSan* gc = gameControl.get();
    if (UI_Controller* ui = Registry(gc)) Show(ui->uiPanelKeSanTeacher, true);
    Show(Hud(gc), true);
    // Without `orbitStart` no view is chosen here; `PlaySart` then sets the `Default` one before
    // the countdown.
    if (settings_.orbitStart) FollowCamera(settings_.yaw, settings_.pitch);
}

void RoadDemoFrame::FollowCamera(float x, float y) {
    CarCamera* camera = CameraOf(gameControl.get());
    if (!camera) return;
    if (camera->followRotation) camera->followRotation->SetRotate(x, y);
    camera->SetCameraType(CarCameraType::Fllow);
}

void RoadDemoFrame::PlayTextAndMusic(int index) {
    // An index outside the list and an empty entry both count as no clip: with one clip, 1 and -1
    // are logged and the audio source is left untouched.
    const bool has = index >= 0 && static_cast<size_t>(index) < clipList.size() &&
                     clipList[static_cast<size_t>(index)];
    if (!has || !source) {
        Log::Error(has ? "{0}: no audio player for clip {1}" : "{0}: no voice clip {1}",
                   settings_.item, index);
        return;
    }
    source->SetClip(clipList[static_cast<size_t>(index)]);
    source->Play();
}

Routine RoadDemoFrame::PlaySart() {
    GameController_KeMuSan* gc = gameControl.get();
    UI_Controller* ui = Registry(gc);
    UI_Panel_KeSanTeacher* teacher = ui ? ui->uiPanelKeSanTeacher.get() : nullptr;
    if (!settings_.orbitStart) Camera(CarCameraType::Default);
    if (teacher) co_await teacher->DownTimeIE();

    if (teacher) {
        Show(teacher->ui_Order, false);
        Show(teacher->tranTitle, false);
    }
    UI_Panel_Control* hud = Hud(gc);
    if (hud) Show(hud->btn_rotate, false);
    if (settings_.headWait > 0) co_await WaitForSeconds(settings_.headWait);
    PlayTextAndMusic(0);

    if (UI_ExamStep* list = Checklist(gc)) {
        if (list->text_Title) list->text_Title->SetText(settings_.title);
        if (!uiStep.empty()) list->SetUI(uiStep.front());
        Show(list, true);
    }
    if (settings_.lockCamera && hud && hud->btn_camera) hud->btn_camera->SetInteractable(false);
    const GameInfo* info = GameInfo::Instance();
    if (UI_SteeringWheel* wheel = Wheel(gc)) Show(wheel->obj_collision, true);
    if (info->isC1) {
        if (UI_Power_Manual* hand = ManualSet(gc)) Show(hand->obj_collision, true);
    } else if (UI_Power_Auto* automatic = AutoSet(gc)) {
        Show(automatic->obj_collision, true);
    }

    // The order matters: the gear goes in first and gets its pause, then the clutch or brake
    // slider and the throttle start together. Neither tween is awaited, so the item's steps begin
    // without waiting for the pedals to arrive.
    ShiftToFirstOrDrive(gc);
    co_await WaitForSeconds(kGearToDriveOff);
    TweenPedal(DriveOffPedal(gc), settings_.driveOff);
    TweenPedal(ThrottlePedal(gc), info->kesanOffset_Teacher);

    // Awaited, not started separately, so `cor` covers the item's steps as well as the head.
    co_await PlaySteps();
}

void RoadDemoFrame::Tick(int line) {
    if (UI_ExamStep* list = Checklist(gameControl.get())) list->IsOver(line, true);
}

// Lasts as long as the wheel's own move; without a wheel it ends at once and does not use up
// `time`.
Routine RoadDemoFrame::Steer(float angle, float time) {
    if (UI_SteeringWheel* wheel = Wheel(gameControl.get()))
        co_await wheel->MoveAngleIE(angle, time);
}

void RoadDemoFrame::Signal(int index) {
    if (UI_SteeringWheel* wheel = Wheel(gameControl.get())) wheel->OnClickBtn_Light(index);
}

void RoadDemoFrame::Look(bool isLeft) {
    if (UI_Panel_Control_KeSan* hud = HudKeSan(gameControl.get())) hud->OnClickBtn_LookAt(isLeft);
}

void RoadDemoFrame::Camera(CarCameraType type) {
    if (CarCamera* camera = CameraOf(gameControl.get())) camera->SetCameraType(type);
}

Routine RoadDemoFrame::Brake() {
    GameController_KeMuSan* gc = gameControl.get();
    if (GameInfo::Instance()->isC1) {
        UI_Power_Manual* hand = ManualSet(gc);
        // The wait between press and release is kept even without a manual set, so the following
        // steps keep their timing.
        if (hand) hand->BrakePedal_Down(true);
        co_await WaitForSeconds(kBrakeTap);
        if (hand) hand->BrakePedal_Up();
        co_return;
    }
    // Pressed, held and let go like the manual tap: left at 0 the car would stop short of the
    // item's next area.
    UI_Power_Auto* automatic = AutoSet(gc);
    Slider* stop = automatic && automatic->stop ? automatic->stop->slider.get() : nullptr;
    // Read before the press, since the press moves the slider. From a rest of 0.8 the slider falls
    // to 0 by 0.2 s, stays there until 0.4 s and is back at 0.8 by 0.6 s; the routine itself ends
    // at 0.4 s, with the release just begun.
    const float rest = automatic && automatic->stop ? automatic->stop->value : 1.0f;
    if (stop) DOValue(stop, kBrakePressed, kBrakeTap);
    co_await WaitForSeconds(2 * kBrakeTap);
    if (stop) DOValue(stop, rest, kBrakeTap);
}

void RoadDemoFrame::NextChecklist(int list) {
    UI_ExamStep* strip = Checklist(gameControl.get());
    if (!strip || list < 0 || static_cast<size_t>(list) >= uiStep.size()) return;
    strip->Clear();
    strip->SetUI(uiStep[static_cast<size_t>(list)]);
    Show(strip, true);
}

float RoadDemoFrame::CarHeading() const {
    const CarController* car = Car(gameControl.get());
    return car ? car->transform()->eulerAngles().y : 0;
}

Routine RoadDemoFrame::WaitHeading(Heading threshold) {
    // A new wait resets the time and the log flag but carries the count on, so `number` tells
    // successive waits apart.
    headingWait_ = HeadingWait{true, threshold, 0, false, headingWait_.number + 1};
    // Tested before the first suspension, so a heading already past the threshold costs no physics
    // step. The comparison is strict: for above 90, 90 still waits and 90.5 passes.
    while (!threshold.PassedBy(CarHeading())) {
        co_await WaitForFixedUpdate();
        headingWait_.waited += Time::fixedDeltaTime();
        if (!headingWait_.logged && headingWait_.waited >= kHeadingReport) {
            headingWait_.logged = true;
            Log::Warning("{0}: heading {1} has not passed {2}{3} after {4} s", settings_.item,
                         CarHeading(), threshold.above ? ">" : "<", threshold.value,
                         kHeadingReport);
        }
    }
    headingWait_.active = false;
}

Routine RoadDemoFrame::TurnWith(Turn turn) {
    // Each lock is awaited before its heading is watched, and the opposite lock is not put on
    // until the first threshold has been passed.
    co_await Steer(turn.firstAngle, kLockTime);
    co_await WaitHeading(turn.first);
    co_await Steer(turn.secondAngle, kLockTime);
    co_await WaitHeading(turn.second);
    if (turn.tickLine >= 0) Tick(turn.tickLine);
    if (turn.straighten) co_await Steer(0, kStraightenTime);
}

void RoadDemoFrame::EndTeacher() {
    GameController_KeMuSan* gc = gameControl.get();
    if (gc) {
        std::string reason(settings_.item);
        reason += " EndTeacher";
        // A refusal leaves everything untouched, `ended_` included. Without a controller there is
        // no latch, and the demonstration ends on its own. The reason reads like "K309
        // EndTeacher".
        if (!gc->TryEndItem(reason)) return;
    }
    ended_ = true;
    Log::Info("Part_End");
    if (gc) gc->Pause();
    if (UI_Controller* ui = Registry(gc)) {
        Show(ui->uiPanelKeSanTeacher, false);
        Show(ui->uiPanelKeSanPause, false);
        Show(ui->uiPanelTeacherStop, true);
    }
    Show(HudKeSan(gc), false);
    Show(Checklist(gc), false);
}
