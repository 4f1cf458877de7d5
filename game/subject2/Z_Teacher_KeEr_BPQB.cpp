/*
 * Turns each area into the next coaching step: Part0 opens with the first prompt and its marks,
 * areas 1 and 2 bring the other two, and area 3 ends the lesson.
 */
#include "game/subject2/Z_Teacher_KeEr_BPQB.h"

using M = KeErTeacherFrame::Mark;
using C = KeErTeacherFrame::CarMark;

Z_Teacher_KeEr_BPQB::Z_Teacher_KeEr_BPQB() : KeErTeacherFrame(kAreas, kPrompts, kFloorLines, 0) {}

void Z_Teacher_KeEr_BPQB::BindAreas() {
    Bind(1, &AreaCollider::actionEnter_Car, &Z_Teacher_KeEr_BPQB::ComeInArea1);
    Bind(2, &AreaCollider::actionEnter_Car, &Z_Teacher_KeEr_BPQB::ComeInArea2);
    Bind(3, &AreaCollider::actionEnter_Car, &Z_Teacher_KeEr_BPQB::ComeInArea3);
}

void Z_Teacher_KeEr_BPQB::Part0() {
    FirstStep({M::Of(C::mark_yugua_L), M::Floor(1)});
}

void Z_Teacher_KeEr_BPQB::ComeInArea1() {
    AreaStep(1, {M::Of(C::line_grass_L), M::Floor(2)});
}

void Z_Teacher_KeEr_BPQB::ComeInArea2() {
    // No marks here, since this prompt is about brakes, gear and clutch.
    AreaStep(2, {});
}

void Z_Teacher_KeEr_BPQB::ComeInArea3() {
    End("ComeInArea3");
}
