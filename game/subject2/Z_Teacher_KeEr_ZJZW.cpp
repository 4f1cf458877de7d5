/*
 * Leads the car through the turn by three areas bound to the whole body: the first two each move
 * the lesson on one step, and the third ends it.
 */
#include "game/subject2/Z_Teacher_KeEr_ZJZW.h"

using M = KeErTeacherFrame::Mark;
using C = KeErTeacherFrame::CarMark;

Z_Teacher_KeEr_ZJZW::Z_Teacher_KeEr_ZJZW() : KeErTeacherFrame(kAreas, kPrompts, kFloorLines, 0) {}

void Z_Teacher_KeEr_ZJZW::BindAreas() {
    Bind(1, &AreaCollider::actionEnter_Car, &Z_Teacher_KeEr_ZJZW::ComeInArea1);
    Bind(2, &AreaCollider::actionEnter_Car, &Z_Teacher_KeEr_ZJZW::ComeInArea2);
    Bind(3, &AreaCollider::actionEnter_Car, &Z_Teacher_KeEr_ZJZW::ComeInArea3);
}

void Z_Teacher_KeEr_ZJZW::Part0() {
    FirstStep({M::Of(C::mark_yugua_L), M::Floor(1)});
}

void Z_Teacher_KeEr_ZJZW::ComeInArea1() {
    AreaStep(1, {M::Of(C::mark_front_L), M::Floor(2)});
}

// The car's mark stays the same as in area 1; only the floor line it is compared with moves on,
// from 2 to 3.
void Z_Teacher_KeEr_ZJZW::ComeInArea2() {
    AreaStep(2, {M::Of(C::mark_front_L), M::Floor(3)});
}

void Z_Teacher_KeEr_ZJZW::ComeInArea3() {
    End("ComeInArea3");
}
