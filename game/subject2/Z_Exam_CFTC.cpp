/*
 * Judges parallel parking as a chain of trigger areas in which handlers switch the used area off
 * and the next one on. The gear listener is exchanged along the way, so a shift into reverse fails
 * the item before Area2 and starts the timed attempt after it. Update then waits for backward
 * movement before it arms the stop judgement, which reads isOutCube and opens the way out through
 * Area4 and Area5.
 */
#include "game/subject2/Z_Exam_CFTC.h"

#include "game/frame/EventCenter.h"
#include "game/frame/EventName.h"
#include "game/vehicle/CarController.h"

Z_Exam_CFTC::Z_Exam_CFTC()
    : KeErCheckedExam(kItem, "line_cftc", kRules, kItem + 1,
                      {kStopTime, kStopRule, kTimeLimit, kTimeRule}) {}

void Z_Exam_CFTC::GetArea() {
    if (line_left) line_left->actionEnter_Car.Add(this, &Z_Exam_CFTC::InOutArea);
    if (line_right) line_right->actionEnter_Car.Add(this, &Z_Exam_CFTC::InOutArea);
    if (lineParent) line_cube = Line("line_cube");
    if (line_cube) {
        line_cube->actionEnter_Car.Add(this, &Z_Exam_CFTC::InOutAreaCube);
        line_cube->actionExit_Car.Add(this, &Z_Exam_CFTC::ExitOutAreaCube);
        SetOn(line_cube.get(), false);
    }
    Area1 = Area("Area1");
    Area2 = Area("Area2");
    Area3 = Area("Area3");
    Area4 = Area("Area4");
    Area5 = Area("Area5");
    Area6 = Area("Area6");
    if (Area1) Area1->actionEnter_Car.Add(this, &Z_Exam_CFTC::Part1);
    if (Area2) Area2->actionEnter_Car.Add(this, &Z_Exam_CFTC::Part2);
    if (Area3) Area3->actionEnter_Car.Add(this, &Z_Exam_CFTC::Part3);
    if (Area4) Area4->actionEnter_Car.Add(this, &Z_Exam_CFTC::Part4Light);
    if (Area5) Area5->actionEnter_Car.Add(this, &Z_Exam_CFTC::Part5);
    if (Area6)
        Area6->actionEnter_Car.Add(static_cast<KeErExamFrame*>(this), &KeErExamFrame::OpenNext);
    SetOn(Area1.get(), true);
    // On from the start: reaching Area3 before the parking judgement switches it off costs the
    // route rule's 100 points.
    SetOn(Area3.get(), true);
    SetOn(Area6.get(), false);
}

void Z_Exam_CFTC::Update() {
    if (armOnRollBack_) {
        const CarController* car = Car();
        if (car && car->speed < 0) {
            // Cleared on the first backward frame, so the two listeners are added once and not on
            // every frame of the reverse.
            armOnRollBack_ = false;
            EventCenter& bus = EventCenter::Instance();
            bus.AddListener(EventKeys::HandleState, this, &Z_Exam_CFTC::HandleState);
            bus.AddListener(EventKeys::BrakePedal, this, &Z_Exam_CFTC::BrakePedal);
        }
    }
    KeErCheckedExam::Update();
}

void Z_Exam_CFTC::InOutArea() {
    AddSubScoreRule(kTouchRule);
}

void Z_Exam_CFTC::InOutAreaCube() {
    isOutCube = true;
}

void Z_Exam_CFTC::ExitOutAreaCube() {
    isOutCube = false;
}

void Z_Exam_CFTC::Part1() {
    if (ended()) return;
    SetOn(Area1.get(), false);
    SetOn(Area2.get(), true);
    StartStage();
    EventCenter::Instance().AddListener(EventKeys::ShiftGears, this, &Z_Exam_CFTC::ShiftGears);
}

void Z_Exam_CFTC::Part2() {
    if (ended()) return;
    SetOn(Area2.get(), false);
    SetOn(Area3.get(), true);
    EventCenter& bus = EventCenter::Instance();
    bus.RemoveListener(EventKeys::ShiftGears, this, &Z_Exam_CFTC::ShiftGears);
    bus.AddListener(EventKeys::ShiftGears, this, &Z_Exam_CFTC::ShiftGears_CheckTime);
    SetOn(line_cube.get(), true);
}

void Z_Exam_CFTC::Part3() {
    AddSubScoreRule(kRouteRule);
}

void Z_Exam_CFTC::ShiftGears(CarGears g) {
    if (g != CarGears::R) return;
    EventCenter::Instance().RemoveListener(EventKeys::ShiftGears, this, &Z_Exam_CFTC::ShiftGears);
    AddSubScoreRule(kRouteRule);
}

// The first shift into reverse removes this listener, so later ones during the manoeuvre neither
// restart the 90 s nor arm the parking triggers again.
void Z_Exam_CFTC::ShiftGears_CheckTime(CarGears g) {
    if (g != CarGears::R) return;
    EventCenter::Instance().RemoveListener(EventKeys::ShiftGears, this,
                                           &Z_Exam_CFTC::ShiftGears_CheckTime);
    if (ended()) return;
    StartTimer();
    armOnRollBack_ = true;
}

void Z_Exam_CFTC::HandleState(bool released) {
    if (released) return;
    EventCenter::Instance().RemoveListener(EventKeys::HandleState, this, &Z_Exam_CFTC::HandleState);
    CheckStopCarOutLine();
}

void Z_Exam_CFTC::BrakePedal(bool press) {
    // A dab while still rolling would judge a car half in the bay.
    if (!press || !CarStands()) return;
    EventCenter::Instance().RemoveListener(EventKeys::BrakePedal, this, &Z_Exam_CFTC::BrakePedal);
    CheckStopCarOutLine();
}

// Either trigger leads here and removes just its own listener, so a brake stop followed by the
// hand brake runs the judgement twice. Area3 goes off now, so driving forward out of the bay no
// longer counts as passing it by.
void Z_Exam_CFTC::CheckStopCarOutLine() {
    if (ended()) return;
    if (isOutCube) AddSubScoreRule(kOutLineRule);
    SetOn(Area3.get(), false);
    SetOn(Area4.get(), true);
}

void Z_Exam_CFTC::Part4Light() {
    if (ended()) return;
    SetOn(Area4.get(), false);
    SetOn(Area5.get(), true);
    // The signal is sampled once, at the moment the car enters Area4.
    if (!SignalIsCourseSide()) AddSubScoreRule(kSignalRule);
}

void Z_Exam_CFTC::Part5() {
    // Area6 is the one handed over because its enter handler is OpenNext.
    EndArea(Area6.get());
}
