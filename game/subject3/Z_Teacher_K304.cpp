#include "game/subject3/Z_Teacher_K304.h"

#include "engine/tween/UiTweens.h"
#include "game/cockpit/UI_Power_Auto.h"
#include "game/cockpit/UI_Power_Manual.h"
#include "game/cockpit/UI_Slider.h"
#include "game/frame/GameInfo.h"
#include "game/subject3/ItemPanels.h"
#include "game/subject3/Z_Exam_K304.h"

using namespace engine;

namespace {

// The move to the right of the lane: a right lock until the heading is past 100, a left lock
// until it is back below the road's 90.
constexpr RoadDemoFrame::Turn kKeepRight{150, {true, 100}, -155, {false, 90}};
constexpr float kAfterSignalOff = 0.5f;
// The brake is held this long, and the pedal let back to the drive-off value in the longer.
constexpr float kBrakeHold = 0.5f;
constexpr float kPressTime = 0.2f;
constexpr float kReleaseTime = 1.0f;
constexpr float kAfterRelease = 0.5f;
constexpr float kBeforeEnd = 3;

RoadDemoFrame::Settings K304Settings() {
    RoadDemoFrame::Settings s;
    s.item = "K304";
    s.title = "前方准备会车";
    s.steps = {{"道内靠右", "轻踩刹车", "30码内"}};
    s.orbitStart = true;
    s.yaw = 90;
    s.pitch = 30;
    s.driveOff = 0.6f;
    s.headWait = 3;
    s.lockCamera = true;
    return s;
}

}  // namespace

Z_Teacher_K304::Z_Teacher_K304() : RoadDemoFrame(K304Settings()) {}

Routine Z_Teacher_K304::PlaySteps() {
    Tick(Z_Exam_K304::kSpeedLine);
    co_await TurnWith(kKeepRight);
    Signal(0);
    co_await WaitForSeconds(kAfterSignalOff);

    const bool manual = GameInfo::Instance()->isC1;
    UI_Power_Manual* hand = item_panels::ManualSet(gameControl.get());
    UI_Power_Auto* automatic = item_panels::AutoSet(gameControl.get());
    UI_Slider* pedal = manual ? (hand ? hand->clutch.get() : nullptr)
                              : (automatic ? automatic->stop.get() : nullptr);
    Slider* slider = pedal ? pedal->slider.get() : nullptr;
    if (manual && hand) hand->BrakePedal_Down(true);
    if (!manual && slider) DOValue(slider, 0, kPressTime);
    co_await WaitForSeconds(kBrakeHold);
    if (manual && hand) hand->BrakePedal_Up();
    Tick(Z_Exam_K304::kBrakeLine);
    if (slider) DOValue(slider, settings().driveOff, kReleaseTime);
    co_await WaitForSeconds(kAfterRelease);
    Tick(Z_Exam_K304::kKeepRightLine);
    co_await WaitForSeconds(kBeforeEnd);
    EndTeacher();
}
