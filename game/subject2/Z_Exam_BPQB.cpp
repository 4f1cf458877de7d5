/*
 * Judges a hill start from trigger areas, pedal and hand-brake events and per-frame checks.
 * GetArea wires the triggers, and Part1 starts the checks and both listeners when the car enters
 * Area1. The bumper zones merely record where the front is; the record becomes a deduction when
 * CheckCarSpeed or CheckHandleState judges the stop and clears isCheck. That judgement also starts
 * the countdown, which StartRunning or Part2End cancels. Update shows the result once the score
 * drops below the pass mark.
 */
#include "game/subject2/Z_Exam_BPQB.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/WheelCollider.h"
#include "game/frame/EventCenter.h"
#include "game/frame/EventName.h"
#include "game/frame/GameInfo.h"
#include "game/vehicle/CarController.h"

using engine::Log;
using engine::Vector3;

Z_Exam_BPQB::Z_Exam_BPQB() : KeErExamFrame(kItem, "line_bpqb", kRules, kItem + 1) {}

void Z_Exam_BPQB::GetArea() {
    if (CarController* car = Car()) {
        if (car->wheelCol_F_R) wheel_F_R = car->wheelCol_F_R->transform();
        if (car->wheelCol_B_R) wheel_B_R = car->wheelCol_B_R->transform();
    }
    BindWheels(line_left.get(), this, &Z_Exam_BPQB::OutArea);
    BindWheels(line_right.get(), this, &Z_Exam_BPQB::OutArea);
    Area1 = Area("Area1");
    Area_stopFront50cm = Area("Area_stopFront50cm");
    Area_stop30cm = Area("Area_stop30cm");
    Area_stopBack50cm = Area("Area_stopBack50cm");
    Area_stopOut = Area("Area_stopOut");
    Area2 = Area("Area2");
    Area3 = Area("Area3");
    if (engine::Transform* edge = lineParent ? lineParent->Find("Area_Left") : nullptr)
        Area_Left = edge->gameObject();
    else if (lineParent)
        Log::Error("{0}: no area {1}/Area_Left", gameObject()->name(),
                   lineParent->gameObject()->name());
    if (Area1) Area1->actionEnter_Car.Add(this, &Z_Exam_BPQB::Part1);
    if (Area_stopFront50cm)
        Area_stopFront50cm->actionEnter_CarFront.Add(this, &Z_Exam_BPQB::In30_50);
    if (Area_stop30cm) Area_stop30cm->actionEnter_CarFront.Add(this, &Z_Exam_BPQB::In30);
    if (Area_stopBack50cm) Area_stopBack50cm->actionEnter_CarFront.Add(this, &Z_Exam_BPQB::In30_50);
    if (Area_stopOut) Area_stopOut->actionEnter_CarFront.Add(this, &Z_Exam_BPQB::Out50);
    if (Area2) Area2->actionEnter_Car.Add(this, &Z_Exam_BPQB::Part2End);
    if (Area3)
        Area3->actionEnter_Car.Add(static_cast<KeErExamFrame*>(this), &KeErExamFrame::OpenNext);
    SetOn(Area3.get(), false);
    cor_start = {};
    cor_Music = {};
    Log::Info("cor_start:");
}

void Z_Exam_BPQB::Update() {
    if (!isStart) return;
    if (!isOnes && score < kPassScore) {
        isStart = false;
        isOnes = true;
        Results();
    }
    SlipAwayUpdate();
    UpdateStop();
    if (stopUnheld_) {
        const CarController* car = Car();
        if (car && car->speed != 0) BookUnheldStop();
    }
}

void Z_Exam_BPQB::Part1() {
    if (ended()) return;
    SetOn(Area1.get(), false);
    PlayClip(1);
    isCheck = true;
    isStart = true;
    EventCenter& bus = EventCenter::Instance();
    bus.AddListener(EventKeys::BrakePedal, this, &Z_Exam_BPQB::CheckCarSpeed);
    bus.AddListener(EventKeys::HandleState, this, &Z_Exam_BPQB::CheckHandleState);
}

// The zone handlers overwrite one another, so the last zone the bumper entered decides. A car that
// has entered none keeps the initial Out and is charged 100 points at the stop.
void Z_Exam_BPQB::In30() {
    stopArea = StopArea::In30;
}

void Z_Exam_BPQB::In30_50() {
    stopArea = StopArea::In30_50;
}

void Z_Exam_BPQB::Out50() {
    stopArea = StopArea::Out;
}

void Z_Exam_BPQB::OutArea() {
    Book(kWheelLineRule);
}

void Z_Exam_BPQB::SlipAwayUpdate() {
    const CarController* car = Car();
    if (!car) return;
    pos_car = car->transform()->position();
    if (car->speed > 0) {
        angleOnes = false;
        return;
    }
    // The reference point is fixed on the first frame without forward speed and dropped once the
    // car moves forward. Rolling back 0.2 m, driving on and rolling back another 0.2 m is
    // therefore measured as 0.2 m twice and stays within the 0.3 m limit.
    if (!angleOnes) {
        pos_start = pos_car;
        angleOnes = true;
    }
    dis_length = Vector3::Distance(pos_start, pos_car);
    if (dis_length > kRollBack) Book(kRollBackRule);
}

void Z_Exam_BPQB::UpdateStop() {
    const CarController* car = Car();
    if (isDownTime && car && car->speed != 0 && car->Handle_Flag) {
        isDownTime = false;
        StartRunning(false);
    }
}

// The argument is ignored, so pressing and releasing the brake both count if the speed is exactly
// zero. An event while rolling leaves isCheck set, and a later one can still judge.
void Z_Exam_BPQB::CheckCarSpeed(bool) {
    const CarController* car = Car();
    const float speed = car ? car->speed : 0.0f;
    Log::Info("speed:{0}", speed);
    if (!isCheck || !car || speed != 0) return;
    isNone = false;
    isCheck = false;
    CarHeadStop();
    RayWheel();
    ReStartPlay();
    if (car->Handle_Flag) {
        Log::Info("-----CheckCarSpeed");
        Log::Info("-----ResCheckCarSpeed");
        stopUnheld_ = true;
    }
}

// Applying the lever clears stopUnheld_ even if the brake button has already had the stop judged,
// which is why brake first and hand brake second costs nothing.
void Z_Exam_BPQB::CheckHandleState(bool released) {
    if (released) {
        if (cor_start.running()) StartRunning(false);
        return;
    }
    isNone = false;
    stopUnheld_ = false;
    if (!isCheck) return;
    CarHeadStop();
    ReStartPlay();
    RayWheel();
    isCheck = false;
}

// The flag is cleared before booking, so Update, StartRunning and Part2End can each call this and
// one unheld stop still costs its 10 points once.
void Z_Exam_BPQB::BookUnheldStop() {
    if (!stopUnheld_) return;
    stopUnheld_ = false;
    Book(kHandBrakeRule);
}

void Z_Exam_BPQB::CarHeadStop() {
    bool booked = false;
    switch (stopArea) {
        case StopArea::In30:
            break;
        case StopArea::In30_50:
            booked = Book(kNearLineRule);
            break;
        case StopArea::Out:
            booked = Book(kOffLineRule);
            break;
    }
    if (booked) PlayMuisc();
}

float Z_Exam_BPQB::MeasureSide(engine::Transform* wheel, bool& hit,
                               engine::Ref<engine::GameObject>& what) {
    engine::GameObject* edge = Area_Left.get();
    if (!wheel || !edge) {
        if (!sideMissingLogged_) {
            Log::Error("{0}: no {1} for the side test; it counts as far", gameObject()->name(),
                       edge ? "right wheel" : "Area_Left");
            sideMissingLogged_ = true;
        }
        hit = false;
        return kFar;
    }
    engine::RaycastHit h;
    // Only the road edge's layer: the stop zones and the edge lines lie across the ray too.
    const int mask = 1 << edge->layer();
    if (!engine::Physics::Raycast(wheel->position(), wheel->right(), h, kRayLength, mask,
                                  engine::QueryTriggerInteraction::Collide)) {
        hit = false;
        what = nullptr;
        return kFar;
    }
    what = h.gameObject();
    // Another object on the same layer may be hit first, and its distance says nothing about the
    // edge. It counts as kFar, 1.0 m, which is beyond the 0.5 m limit.
    hit = h.gameObject() == edge;
    return hit ? h.distance : kFar;
}

void Z_Exam_BPQB::RayWheel() {
    dis_F = MeasureSide(wheel_F_R.get(), bl_F, obj_hit_F);
    dis_B = MeasureSide(wheel_B_R.get(), bl_B, obj_hit_B);
    bool booked = false;
    // Both wheels must pass each test, so the farther one decides and a car standing askew is
    // judged by its worse end. Distances of 0.25 and 0.28 m cost nothing, 0.25 and 0.40 m cost 10
    // points, 0.45 and 0.55 m cost 100. The comparisons are strict: exactly 0.5 m is already off.
    if (dis_F < kEdgeNear && dis_B < kEdgeNear) {
        const bool close = dis_F < kEdgeClose && dis_B < kEdgeClose;
        stopLeftArea = close ? StopArea::In30 : StopArea::In30_50;
        if (!close) booked = Book(kNearEdgeRule);
    } else {
        stopLeftArea = StopArea::Out;
        booked = Book(kOffEdgeRule);
    }
    if (booked && stopLeftArea != StopArea::In30) PlayMuisc();
}

void Z_Exam_BPQB::ReStartPlay() {
    if (cor_start.running()) return;
    cor_start = StartCoroutine(DownTime(kWaitLimit));
    EventCenter::Instance().AddListener(EventKeys::KeEr_GasPedalDownFirst, this,
                                        &Z_Exam_BPQB::StartRunning);
}

engine::Routine Z_Exam_BPQB::DownTime(int maxTime) {
    isDownTime = true;
    Log::Info("IE");
    // With a limit of 30 this waits thirty steps of one second; time holds 0 to 29 on the way and
    // 30 when the rule is booked.
    for (int i = 0; i < maxTime; ++i) {
        time = static_cast<float>(i);
        co_await engine::WaitForSeconds(1.0);
    }
    time = static_cast<float>(maxTime);
    Book(kWaitRule);
    isDownTime = false;
    cor_start = {};
}

void Z_Exam_BPQB::StartRunning(bool) {
    EventCenter::Instance().RemoveListener(EventKeys::KeEr_GasPedalDownFirst, this,
                                           &Z_Exam_BPQB::StartRunning);
    // Pressing the accelerator before the hand brake holds the car.
    BookUnheldStop();
    CancelCountdown();
}

void Z_Exam_BPQB::CancelCountdown() {
    Log::Info("cor_start:{0}", cor_start.running() ? "True" : "");
    StopCoroutine(cor_start);
    cor_start = {};
}

void Z_Exam_BPQB::Part2End() {
    if (ended()) return;
    // Stopped before the final bookings, so the 30 s rule cannot be charged once the end area is
    // reached.
    StopCoroutine(cor_start);
    cor_start = {};
    // Still set when the car drove through without a judged stop or an applied hand brake; that
    // costs 100 points.
    if (isNone) Book(kRouteRule);
    BookUnheldStop();
    GameInfo* info = Info();
    if (info && info->keErNumb == kAllFiveRun) {
        SetOn(Area3.get(), true);
        return;
    }
    if (score >= kPassScore) {
        StopMusic();
        Pass();
    }
}

void Z_Exam_BPQB::Results() {
    if (ended()) return;
    PlayMuisc();
    KeErExamFrame::Results();
}
