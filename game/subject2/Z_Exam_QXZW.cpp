/*
 * Judges one item from wheel and area events. GetArea hooks them up, Part1 trades Area1 for Area2
 * and starts the stage, and Part2End hands Area3, whose entry runs OpenNext, to EndArea.
 */
#include "game/subject2/Z_Exam_QXZW.h"

Z_Exam_QXZW::Z_Exam_QXZW()
    : KeErCheckedExam(kItem, "line_qxzw", kRules, kItem + 1, {kStopTime, kStopRule}) {}

void Z_Exam_QXZW::GetArea() {
    BindWheels(line_left.get(), this, &Z_Exam_QXZW::OutArea);
    BindWheels(line_right.get(), this, &Z_Exam_QXZW::OutArea);
    Area1 = Area("Area1");
    Area2 = Area("Area2");
    Area3 = Area("Area3");
    if (Area1) Area1->actionEnter_Car.Add(this, &Z_Exam_QXZW::Part1);
    if (Area2) Area2->actionEnter_Car.Add(this, &Z_Exam_QXZW::Part2End);
    if (Area3)
        Area3->actionEnter_Car.Add(static_cast<KeErExamFrame*>(this), &KeErExamFrame::OpenNext);
    SetOn(Area3.get(), false);
}

void Z_Exam_QXZW::OutArea() {
    AddSubScoreRule(kLineRule);
}

void Z_Exam_QXZW::Part1() {
    // An ended item must not start its stage again on a return.
    if (ended()) return;
    SetOn(Area1.get(), false);
    SetOn(Area2.get(), true);
    StartStage();
}

void Z_Exam_QXZW::Part2End() {
    EndArea(Area3.get());
}
