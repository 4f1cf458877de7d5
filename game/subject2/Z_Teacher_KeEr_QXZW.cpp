/*
 * Leads the car through the curve by four areas bound to the whole body, with no hand-brake waits
 * and no state of its own. The handlers of areas 1 to 3 pass their own number and the marks to
 * AreaStep, and the fourth ends the lesson.
 */
#include "game/subject2/Z_Teacher_KeEr_QXZW.h"

using M = KeErTeacherFrame::Mark;
using C = KeErTeacherFrame::CarMark;

Z_Teacher_KeEr_QXZW::Z_Teacher_KeEr_QXZW() : KeErTeacherFrame(kAreas, kPrompts, kFloorLines, 0) {}

void Z_Teacher_KeEr_QXZW::BindAreas() {
    Bind(1, &AreaCollider::actionEnter_Car, &Z_Teacher_KeEr_QXZW::ComeInArea1);
    Bind(2, &AreaCollider::actionEnter_Car, &Z_Teacher_KeEr_QXZW::ComeInArea2);
    Bind(3, &AreaCollider::actionEnter_Car, &Z_Teacher_KeEr_QXZW::ComeInArea3);
    Bind(4, &AreaCollider::actionEnter_Car, &Z_Teacher_KeEr_QXZW::ComeInArea4);
}

void Z_Teacher_KeEr_QXZW::Part0() {
    FirstStep({M::Of(C::mark_steer), M::Floor(1)});
}

void Z_Teacher_KeEr_QXZW::ComeInArea1() {
    AreaStep(1, {M::Of(C::mark_front_L), M::Floor(2)});
}

void Z_Teacher_KeEr_QXZW::ComeInArea2() {
    AreaStep(2, {M::Of(C::mark_front_L), M::Floor(3)});
}

void Z_Teacher_KeEr_QXZW::ComeInArea3() {
    AreaStep(3, {M::Of(C::mark_yugua_L), M::Floor(3)});
}

void Z_Teacher_KeEr_QXZW::ComeInArea4() {
    End("ComeInArea4");
}
