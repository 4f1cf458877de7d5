/*
 * Runs the lesson as a chain of callbacks in which each step sets up the trigger of the next. A
 * step started by an area first switches that area off, then either switches on the next one or
 * waits for the hand brake, and in most cases shows a new prompt. Areas 2 to 11 are switched on
 * one at a time, so the order of the steps rests on these SetArea calls. The wait flags tie each
 * hand-brake wait to the step that resumes from it.
 */
#include "game/subject2/Z_Teacher_KeEr_DCRK.h"

#include "engine/core/Log.h"

using M = KeErTeacherFrame::Mark;
using C = KeErTeacherFrame::CarMark;
using A = AreaCollider;

Z_Teacher_KeEr_DCRK::Z_Teacher_KeEr_DCRK()
    : KeErTeacherFrame(kAreas, kPrompts, kFloorLines, kScreenMarks) {}

// Parts 2, 6, 8 and 12 have no area here because the hand brake starts them. The collider event
// chosen decides which wheel, or the whole body, sets a step off.
void Z_Teacher_KeEr_DCRK::BindAreas() {
    Bind(1, &A::actionEnter_Car, &Z_Teacher_KeEr_DCRK::Part1);
    Bind(2, &A::actionEnter_Wheel_B_R, &Z_Teacher_KeEr_DCRK::Part3);
    Bind(3, &A::actionEnter_Wheel_B_L, &Z_Teacher_KeEr_DCRK::Part4);
    Bind(4, &A::actionEnter_Car, &Z_Teacher_KeEr_DCRK::Part5);
    Bind(5, &A::actionEnter_Wheel_F_L, &Z_Teacher_KeEr_DCRK::Part7);
    Bind(6, &A::actionEnter_Wheel_F_L, &Z_Teacher_KeEr_DCRK::ComeInArea6);
    Bind(7, &A::actionEnter_Wheel_B_L, &Z_Teacher_KeEr_DCRK::Part9);
    Bind(8, &A::actionEnter_Car, &Z_Teacher_KeEr_DCRK::Part10);
    Bind(9, &A::actionEnter_Car, &Z_Teacher_KeEr_DCRK::Part11);
    Bind(10, &A::actionEnter_Car, &Z_Teacher_KeEr_DCRK::Part13);
    Bind(11, &A::actionEnter_Car, &Z_Teacher_KeEr_DCRK::Part14);
}

void Z_Teacher_KeEr_DCRK::Part0() {
    FirstStep({M::Of(C::mark_grass_L), M::Floor(1)});
}

void Z_Teacher_KeEr_DCRK::Part1() {
    SetArea(1, false);
    WaitHandBrake(wait2_, &Z_Teacher_KeEr_DCRK::Part2);
    ShowHint();
    Prompt(1, {M::Of(C::mark_grass_L), M::Floor(2)});
}

void Z_Teacher_KeEr_DCRK::Part2(bool isDown) {
    // A call that HandBrakeApplied turns down changes nothing, so area 2 stays off and the stop
    // prompt stands. The flag and method must be the pair given to WaitHandBrake in Part1.
    if (!HandBrakeApplied(isDown, wait2_, &Z_Teacher_KeEr_DCRK::Part2)) return;
    SetArea(2, true);
    Prompt(2, {M::Of(C::line_grass_L), M::Floor(2)});
}

void Z_Teacher_KeEr_DCRK::Part3() {
    SetArea(2, false);
    SetArea(3, true);
    engine::Log::Info("ComeInArea2");
    Prompt(3, {M::Screen(1), M::Floor(3)});
}

void Z_Teacher_KeEr_DCRK::Part4() {
    SetArea(3, false);
    SetArea(4, true);
    Prompt(4, {M::Screen(2)});
}

void Z_Teacher_KeEr_DCRK::Part5() {
    SetArea(4, false);
    WaitHandBrake(wait6_, &Z_Teacher_KeEr_DCRK::Part6);
    Prompt(5, {M::Floor(4), M::Of(C::line_grass_L)});
}

void Z_Teacher_KeEr_DCRK::Part6(bool isDown) {
    if (!HandBrakeApplied(isDown, wait6_, &Z_Teacher_KeEr_DCRK::Part6)) return;
    SetArea(5, true);
    Prompt(6, {M::Floor(5), M::Of(C::line_carHead)});
}

void Z_Teacher_KeEr_DCRK::Part7() {
    SetArea(5, false);
    SetArea(6, true);
    Prompt(7, {M::Floor(6)});
}

// Shows no prompt of its own: prompt 7, from Part7, already tells the driver to straighten and
// then stop, so only the hand-brake wait is added.
void Z_Teacher_KeEr_DCRK::ComeInArea6() {
    SetArea(6, false);
    WaitHandBrake(wait8_, &Z_Teacher_KeEr_DCRK::Part8);
}

void Z_Teacher_KeEr_DCRK::Part8(bool isDown) {
    if (!HandBrakeApplied(isDown, wait8_, &Z_Teacher_KeEr_DCRK::Part8)) return;
    SetArea(7, true);
    Prompt(8, {M::Of(C::line_grass_L), M::Floor(6)});
}

void Z_Teacher_KeEr_DCRK::Part9() {
    SetArea(7, false);
    SetArea(8, true);
    Prompt(9, {M::Floor(7), M::Screen(3)});
}

void Z_Teacher_KeEr_DCRK::Part10() {
    SetArea(8, false);
    SetArea(9, true);
    Prompt(10, {M::Screen(4)});
}

void Z_Teacher_KeEr_DCRK::Part11() {
    SetArea(9, false);
    WaitHandBrake(wait12_, &Z_Teacher_KeEr_DCRK::Part12);
    Prompt(11, {M::Floor(4), M::Of(C::line_grass_L)});
}

void Z_Teacher_KeEr_DCRK::Part12(bool isDown) {
    if (!HandBrakeApplied(isDown, wait12_, &Z_Teacher_KeEr_DCRK::Part12)) return;
    SetArea(10, true);
    Prompt(12, {M::Floor(5), M::Of(C::line_carHead)});
}

void Z_Teacher_KeEr_DCRK::Part13() {
    SetArea(10, false);
    SetArea(11, true);
    // The last step names no marks; its routine runs over an empty list.
    Prompt(13, {}, true);
}

void Z_Teacher_KeEr_DCRK::Part14() {
    End("ComeInArea3");
}
