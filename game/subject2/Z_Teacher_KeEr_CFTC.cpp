/*
 * Coaches the parking course through eight prompts, each set off by the learner's progress. The
 * triggers take turns: area 1, the hand brake after area 2, the steering wheel's right and then
 * front event, area 3, the hand brake again, and area 4, until area 5 ends the lesson. The wait
 * flags go with the hand brake and wheel listeners, which are hooked up only for their own stage.
 */
#include "game/subject2/Z_Teacher_KeEr_CFTC.h"

#include "engine/core/Log.h"
#include "game/cockpit/UI_SteeringWheel.h"

using M = KeErTeacherFrame::Mark;
using C = KeErTeacherFrame::CarMark;

Z_Teacher_KeEr_CFTC::Z_Teacher_KeEr_CFTC()
    : KeErTeacherFrame(kAreas, kPrompts, kFloorLines, kScreenMarks) {}

void Z_Teacher_KeEr_CFTC::BindAreas() {
    Bind(1, &AreaCollider::actionEnter_Car, &Z_Teacher_KeEr_CFTC::Part1);
    Bind(2, &AreaCollider::actionEnter_Car, &Z_Teacher_KeEr_CFTC::ComeArea2);
    Bind(3, &AreaCollider::actionEnter_Wheel_B_L, &Z_Teacher_KeEr_CFTC::Part5);
    // Area 4 is left out: ComeInArea4 binds it once the hand brake has been applied.
    Bind(5, &AreaCollider::actionEnter_Car, &Z_Teacher_KeEr_CFTC::ComeInArea6);
}

void Z_Teacher_KeEr_CFTC::Part0() {
    FirstStep({M::Of(C::mark_yugua_L), M::Floor(1)});
}

void Z_Teacher_KeEr_CFTC::Part1() {
    SetArea(1, false);
    SetArea(2, true);
    Prompt(1, {M::Screen(1), M::Floor(2)});
}

void Z_Teacher_KeEr_CFTC::ComeArea2() {
    WaitHandBrake(waitPart2_, &Z_Teacher_KeEr_CFTC::Part2);
    engine::Log::Info("ComeInArea2");
}

void Z_Teacher_KeEr_CFTC::Part2(bool isDown) {
    if (!HandBrakeApplied(isDown, waitPart2_, &Z_Teacher_KeEr_CFTC::Part2)) return;
    // waitRight_ keeps a second pass from adding the listener twice, which would run
    // Part3_RightMaxWheel twice.
    if (UI_SteeringWheel* w = Wheel(); w && !waitRight_) {
        w->action_right.Add(this, &Z_Teacher_KeEr_CFTC::Part3_RightMaxWheel);
        waitRight_ = true;
    }
    SetArea(2, false);
    SetArea(3, true);
    Prompt(2, {M::Floor(3)});
}

void Z_Teacher_KeEr_CFTC::Part3_RightMaxWheel() {
    if (UI_SteeringWheel* w = Wheel()) {
        // The right event has done its work; from here the front event is awaited, and turning
        // right again must not repeat prompt 3.
        w->action_right.Remove(this, &Z_Teacher_KeEr_CFTC::Part3_RightMaxWheel);
        if (!waitFront_) w->action_front.Add(this, &Z_Teacher_KeEr_CFTC::Part4_FrontMaxWheel);
    }
    waitRight_ = false;
    waitFront_ = true;
    Prompt(3, {M::Screen(2)});
}

void Z_Teacher_KeEr_CFTC::Part4_FrontMaxWheel() {
    if (UI_SteeringWheel* w = Wheel())
        w->action_front.Remove(this, &Z_Teacher_KeEr_CFTC::Part4_FrontMaxWheel);
    waitFront_ = false;
    Prompt(4, {M::Screen(3), M::Floor(1)});
}

void Z_Teacher_KeEr_CFTC::Part5() {
    SetArea(3, false);
    // Play holds while the prompt is spoken; the marks flash and the controls answer meanwhile.
    const float spoken = Prompt(5, {M::Of(C::line_car_L), M::Floor(4)});
    // Needs the length that Prompt returned, so the prompt has to start first.
    FreezeFor(spoken);
    WaitHandBrake(waitArea4_, &Z_Teacher_KeEr_CFTC::ComeInArea4);
}

void Z_Teacher_KeEr_CFTC::ComeInArea4(bool isDown) {
    if (!HandBrakeApplied(isDown, waitArea4_, &Z_Teacher_KeEr_CFTC::ComeInArea4)) return;
    SetArea(4, true);
    Bind(4, &AreaCollider::actionEnter_Wheel_F_R, &Z_Teacher_KeEr_CFTC::ComeInArea5);
    Prompt(6, {});
}

void Z_Teacher_KeEr_CFTC::ComeInArea5() {
    SetArea(4, false);
    SetArea(5, true);
    engine::Log::Info("ComeInArea1");
    Prompt(7, {M::Of(C::mark_yugua_L), M::Floor(5)});
}

void Z_Teacher_KeEr_CFTC::ComeInArea6() {
    End("ComeInArea4");
}
