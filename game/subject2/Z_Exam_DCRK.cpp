/*
 * Judges two reverse stops in the bay, with Area1 to Area5 leading to the first and Area7 and
 * Area8 to the second. Handlers switch the areas on in turn and exchange the ShiftGears listener
 * as they go, so what a shift into reverse means depends on the last area passed. Area6 serves
 * both stops and keeps isOutArea up to date for the judgement made on the brake or the hand brake.
 * Area10 ends the item with a pass. A test aid can jump straight to the second half.
 */
#include "game/subject2/Z_Exam_DCRK.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/DevFlags.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "game/frame/EventCenter.h"
#include "game/frame/EventName.h"
#include "game/vehicle/CarController.h"

namespace {

// The variable must be exactly 1; when it is unset or holds other text, such as true, DevFlags
// alone decides.
bool TestAidsOn() {
    const char* env = std::getenv("DRIVESIM_TEST_AIDS");
    return engine::DevFlags::Enabled() || (env && std::strcmp(env, "1") == 0);
}

}  // namespace

Z_Exam_DCRK::Z_Exam_DCRK()
    : KeErCheckedExam(kItem, "line_dcrk", kRules, kItem,
                      {kStopTime, kStopRule, kTimeLimit, kTimeRule}) {}

void Z_Exam_DCRK::Awake() {
    KeErCheckedExam::Awake();
    // Read once here, so a later change to the environment has no effect on this object.
    testAids_ = TestAidsOn();
}

void Z_Exam_DCRK::GetArea() {
    if (line_left) line_left->actionEnter_Car.Add(this, &Z_Exam_DCRK::CarOutLine);
    if (line_right) line_right->actionEnter_Car.Add(this, &Z_Exam_DCRK::CarOutLine);
    for (int n = 1; n <= kAreaCount; ++n)
        areas[static_cast<size_t>(n - 1)] = Area("Area" + std::to_string(n));
    using Handler = void (Z_Exam_DCRK::*)();
    // Entry n - 1 belongs to area n, so the order of the table is the binding: Area6 gets
    // Part6_Enter from index 5, and its exit handler is added separately below.
    constexpr Handler enter[kAreaCount] = {
        &Z_Exam_DCRK::Part1, &Z_Exam_DCRK::Part2,       &Z_Exam_DCRK::Part3, &Z_Exam_DCRK::Part4,
        &Z_Exam_DCRK::Part5, &Z_Exam_DCRK::Part6_Enter, &Z_Exam_DCRK::Part7, &Z_Exam_DCRK::Part8,
        &Z_Exam_DCRK::Part9, &Z_Exam_DCRK::Part10};
    for (int n = 1; n <= kAreaCount; ++n) {
        AreaCollider* a = A(n);
        if (!a) continue;
        a->actionEnter_Car.Add(this, enter[n - 1]);
        SetOn(a, n == 1);
    }
    if (AreaCollider* a6 = A(6)) a6->actionExit_Car.Add(this, &Z_Exam_DCRK::Part6_Exit);
}

void Z_Exam_DCRK::Update() {
    if (testAids_ && engine::Input::GetKeyDown(engine::KeyCode::Space)) SkipToSecondHalf();
    KeErCheckedExam::Update();
}

// noLineListening_ mirrors whether ShiftGears_NoLine is registered. The first stop may be judged
// by the brake and again by the hand brake, and the flag keeps the second call from adding the
// listener twice. Code that removes the listener must reset the flag, or the next call would
// return early and reversing would go uncharged.
void Z_Exam_DCRK::ListenNoLine() {
    if (noLineListening_) return;
    noLineListening_ = true;
    EventCenter::Instance().AddListener(EventKeys::ShiftGears, this,
                                        &Z_Exam_DCRK::ShiftGears_NoLine);
}

void Z_Exam_DCRK::CarOutLine() {
    AddSubScoreRule(kOutLineRule);
}

void Z_Exam_DCRK::Part1() {
    if (ended()) return;
    SetOn(A(1), false);
    SetOn(A(2), true);
    StartStage();
    EventCenter::Instance().AddListener(EventKeys::ShiftGears, this,
                                        &Z_Exam_DCRK::ShiftGears_NotByRoute);
}

void Z_Exam_DCRK::Part2() {
    if (ended()) return;
    SetOn(A(2), false);
    SetOn(A(3), true);
    EventCenter::Instance().RemoveListener(EventKeys::ShiftGears, this,
                                           &Z_Exam_DCRK::ShiftGears_NotByRoute);
    // From here until Area3 a shift into reverse costs the control-line rule instead of the route
    // rule.
    ListenNoLine();
}

void Z_Exam_DCRK::Part3() {
    if (ended()) return;
    SetOn(A(3), false);
    SetOn(A(4), true);
    EventCenter& bus = EventCenter::Instance();
    bus.RemoveListener(EventKeys::ShiftGears, this, &Z_Exam_DCRK::ShiftGears_NoLine);
    noLineListening_ = false;
    bus.AddListener(EventKeys::ShiftGears, this, &Z_Exam_DCRK::ShiftGears_OpenArea5);
}

void Z_Exam_DCRK::Part4() {
    AddSubScoreRule(kRouteRule);
}

void Z_Exam_DCRK::ShiftGears_NotByRoute(CarGears g) {
    if (g != CarGears::R) return;
    EventCenter::Instance().RemoveListener(EventKeys::ShiftGears, this,
                                           &Z_Exam_DCRK::ShiftGears_NotByRoute);
    AddSubScoreRule(kRouteRule);
}

void Z_Exam_DCRK::ShiftGears_NoLine(CarGears g) {
    if (g != CarGears::R) return;
    EventCenter::Instance().RemoveListener(EventKeys::ShiftGears, this,
                                           &Z_Exam_DCRK::ShiftGears_NoLine);
    noLineListening_ = false;
    AddSubScoreRule(kControlLineRule);
}

// Area5 stays off until reverse is engaged, so driving over it forwards beforehand does not count
// as entering the bay. The timer starts with the same shift.
void Z_Exam_DCRK::ShiftGears_OpenArea5(CarGears g) {
    if (g != CarGears::R) return;
    EventCenter::Instance().RemoveListener(EventKeys::ShiftGears, this,
                                           &Z_Exam_DCRK::ShiftGears_OpenArea5);
    if (ended()) return;
    SetOn(A(5), true);
    StartTimer();
}

// Registered by Part7, so clip 2 plays at the first shift into reverse after Area7 and is not
// repeated by later ones.
void Z_Exam_DCRK::ShiftGears_PlayMusic7(CarGears g) {
    if (g != CarGears::R) return;
    EventCenter::Instance().RemoveListener(EventKeys::ShiftGears, this,
                                           &Z_Exam_DCRK::ShiftGears_PlayMusic7);
    PlayClip(2);
}

void Z_Exam_DCRK::Part5() {
    if (ended()) return;
    SetOn(A(5), false);
    SetOn(A(6), true);
    EventCenter& bus = EventCenter::Instance();
    bus.AddListener(EventKeys::HandleState, this, &Z_Exam_DCRK::HandleState_Area5);
    bus.AddListener(EventKeys::BrakePedal, this, &Z_Exam_DCRK::BrakePedal_Area5);
    // A brake already held while rolling in judges as soon as the car stands.
}

void Z_Exam_DCRK::Part6_Enter() {
    isOutArea = true;
}

void Z_Exam_DCRK::Part6_Exit() {
    isOutArea = false;
}

void Z_Exam_DCRK::HandleState_Area5(bool released) {
    if (released) return;
    EventCenter::Instance().RemoveListener(EventKeys::HandleState, this,
                                           &Z_Exam_DCRK::HandleState_Area5);
    CheckStopCarOutLine_Area5();
}

// The listener is removed after the tests, so a press while the car still rolls is ignored and a
// later press can judge.
void Z_Exam_DCRK::BrakePedal_Area5(bool press) {
    if (!press || !CarStands()) return;
    EventCenter::Instance().RemoveListener(EventKeys::BrakePedal, this,
                                           &Z_Exam_DCRK::BrakePedal_Area5);
    CheckStopCarOutLine_Area5();
}

void Z_Exam_DCRK::CheckStopCarOutLine_Area5() {
    if (ended()) return;
    // isOutArea holds what Area6 last reported, so it is read before the area is switched off.
    if (isOutArea) AddSubScoreRule(kNotInRule);
    SetOn(A(6), false);
    SetOn(A(7), true);
    ListenNoLine();
}

void Z_Exam_DCRK::Part7() {
    if (ended()) return;
    SetOn(A(7), false);
    SetOn(A(8), true);
    EventCenter& bus = EventCenter::Instance();
    bus.RemoveListener(EventKeys::ShiftGears, this, &Z_Exam_DCRK::ShiftGears_NoLine);
    noLineListening_ = false;
    bus.AddListener(EventKeys::ShiftGears, this, &Z_Exam_DCRK::ShiftGears_PlayMusic7);
}

// The same Area6 checks the second stop, but with its own pair of handlers because the follow-up
// differs: Area10 opens instead of Area7.
void Z_Exam_DCRK::Part8() {
    if (ended()) return;
    SetOn(A(8), false);
    SetOn(A(6), true);
    EventCenter& bus = EventCenter::Instance();
    bus.AddListener(EventKeys::HandleState, this, &Z_Exam_DCRK::HandleState_Area8);
    bus.AddListener(EventKeys::BrakePedal, this, &Z_Exam_DCRK::BrakePedal_Area8);
}

void Z_Exam_DCRK::HandleState_Area8(bool released) {
    if (released) return;
    EventCenter::Instance().RemoveListener(EventKeys::HandleState, this,
                                           &Z_Exam_DCRK::HandleState_Area8);
    CheckStopCarOutLine_Area8();
}

void Z_Exam_DCRK::BrakePedal_Area8(bool press) {
    if (!press || !CarStands()) return;
    EventCenter::Instance().RemoveListener(EventKeys::BrakePedal, this,
                                           &Z_Exam_DCRK::BrakePedal_Area8);
    CheckStopCarOutLine_Area8();
}

void Z_Exam_DCRK::CheckStopCarOutLine_Area8() {
    if (ended()) return;
    if (isOutArea) AddSubScoreRule(kNotInRule);
    SetOn(A(6), false);
    ListenNoLine();
    // The way out to the end.
    SetOn(A(10), true);
}

void Z_Exam_DCRK::Part9() {
    AddSubScoreRule(kControlLineRule);
}

void Z_Exam_DCRK::Part10() {
    Pass();
}

void Z_Exam_DCRK::SkipToSecondHalf() {
    if (ended()) return;
    engine::Transform* pose = lineParent ? lineParent->Find(kAidPose) : nullptr;
    CarController* car = Car();
    if (!pose || !car) {
        engine::Log::Error("{0}: no {1} for the test aid", gameObject()->name(), kAidPose);
        return;
    }
    // A teleport: velocities and wheel spin go with it.
    car->transform()->SetPositionAndRotation(pose->position(), pose->rotation());
    // Areas left on from the first half would still fire their handlers, so all but Area7 go off.
    for (int n = 1; n <= kAreaCount; ++n)
        if (n != 7) SetOn(A(n), false);
    SetOn(A(7), true);
    // Without this, a car taken from inside Area6 would be charged for a bad stop by the call
    // below, which carries on as if the first stop had just been judged.
    isOutArea = false;
    CheckStopCarOutLine_Area5();
}
