/*
 * Judges one item from the wheel and area events hooked up in GetArea. Each of the first two areas
 * switches itself off and the next one on, so the signal is looked at once, between the start and
 * the end handler.
 */
#include "game/subject2/Z_Exam_ZJZW.h"

Z_Exam_ZJZW::Z_Exam_ZJZW()
    : KeErCheckedExam(kItem, "line_zjzw", kRules, kItem + 1, {kStopTime, kStopRule}) {}

void Z_Exam_ZJZW::GetArea() {
    BindWheels(line_left.get(), this, &Z_Exam_ZJZW::OutArea);
    BindWheels(line_right.get(), this, &Z_Exam_ZJZW::OutArea);
    Area1 = Area("Area1");
    Area2 = Area("Area2");
    Area3 = Area("Area3");
    Area4 = Area("Area4");
    if (Area1) Area1->actionEnter_Car.Add(this, &Z_Exam_ZJZW::Part1);
    if (Area2) Area2->actionEnter_Car.Add(this, &Z_Exam_ZJZW::Part2Light);
    if (Area3) Area3->actionEnter_Car.Add(this, &Z_Exam_ZJZW::Part3End);
    if (Area4)
        Area4->actionEnter_Car.Add(static_cast<KeErExamFrame*>(this), &KeErExamFrame::OpenNext);
    SetOn(Area4.get(), false);
}

void Z_Exam_ZJZW::OutArea() {
    AddSubScoreRule(kLineRule);
}

void Z_Exam_ZJZW::Part1() {
    if (ended()) return;
    SetOn(Area1.get(), false);
    SetOn(Area2.get(), true);
    StartStage();
}

void Z_Exam_ZJZW::Part2Light() {
    if (ended()) return;
    SetOn(Area2.get(), false);
    SetOn(Area3.get(), true);
    // Only the signal at the moment of entry counts; one switched on later still costs the 10
    // points.
    if (!SignalIsCourseSide()) AddSubScoreRule(kSignalRule);
}

void Z_Exam_ZJZW::Part3End() {
    EndArea(Area4.get());
}
