/*
 * Plays the U-turn partly on time and partly on where the car is. PlaySteps runs the approach on
 * fixed waits, while entering Area1 starts PlayPart2 and entering Area2 starts PlayPart3, which
 * steers and ends the demonstration. The routines share the checklist: PlayPart2 switches it to
 * the second list, where PlayPart3 ticks the lane entry.
 */
#include "game/subject3/Z_Teacher_K311.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/course/AreaCollider.h"
#include "game/frame/GameController_KeMuSan.h"
#include "game/subject3/DemoArea.h"
#include "game/subject3/ItemPanels.h"
#include "game/subject3/Z_Exam_K311.h"
#include "game/vehicle/CarController.h"

using namespace engine;

namespace {

using K311 = Z_Exam_K311;
// The U-turn: a full left lock put on in this time.
constexpr float kFullLock = -540;
constexpr float kLockTime = 0.5f;

RoadDemoFrame::Settings K311Settings() {
    RoadDemoFrame::Settings s;
    s.item = "K311";
    s.title = "前方掉头";
    s.steps = {{"30码内", "左灯3秒", "轻踩刹车", "左(回)看", "左道转弯"}, {"30码内", "转入车道"}};
    s.driveOff = 1;
    return s;
}

}  // namespace

Z_Teacher_K311::Z_Teacher_K311() : RoadDemoFrame(K311Settings()) {}

// An area that is not found gets no listener, so nothing here would start its routine.
void Z_Teacher_K311::Start() {
    RoadDemoFrame::Start();
    Area1 = demo_area::SwitchOn(transform(), "Area1", settings().item);
    Area2 = demo_area::SwitchOn(transform(), "Area2", settings().item);
    if (Area1) Area1->actionEnter_Car.Add([this] { InArea(); }, this);
    if (Area2) Area2->actionEnter_Car.Add([this] { InArea2(); }, this);
}

void Z_Teacher_K311::InArea() {
    if (part2Started_) return;
    part2Started_ = true;
    // Stops the approach, whose remaining ticks would otherwise fall on the second checklist.
    StopCoroutine(cor);
    StartCoroutine(PlayPart2());
}

void Z_Teacher_K311::InArea2() {
    if (part3Started_) return;
    part3Started_ = true;
    StartCoroutine(PlayPart3());
}

Routine Z_Teacher_K311::PlaySteps() {
    co_await WaitForSeconds(1);
    co_await WaitForSeconds(0.2f);
    Tick(K311::kSpeedLine);
    co_await WaitForSeconds(4);
    Signal(-1);
    co_await WaitForSeconds(3);
    Tick(K311::kSignalLine);
    co_await WaitForSeconds(0.2f);
    Look(true);
    co_await WaitForSeconds(0.1f);
    Tick(K311::kLookLeftLine);
    co_await WaitForSeconds(1.3f);
    co_await Brake();
    Tick(K311::kBrakeLine);
    co_await WaitForSeconds(0.5f);
    Tick(K311::kLaneLine);
}

Routine Z_Teacher_K311::PlayPart2() {
    co_await WaitForSeconds(1);
    NextChecklist(1);
    Tick(IntersectionJudge::kExitSpeedLine);
}

Routine Z_Teacher_K311::PlayPart3() {
    co_await Steer(kFullLock, kLockTime);
    // The left lock takes the heading down, so false waits for it to fall past 180. It can
    // overshoot a little before the wait ends, which SetHeading then corrects.
    co_await WaitHeading({false, kBackHeading});
    SetHeading(kBackHeading);
    co_await Steer(0, kStraightenTime);
    Tick(IntersectionJudge::kLaneEntryLine);
    co_await WaitForSeconds(1.5f);
    Signal(0);
    co_await WaitForSeconds(2);
    EndTeacher();
}

void Z_Teacher_K311::SetHeading(float heading) {
    CarController* car = item_panels::Car(gameControl.get());
    if (!car) return;
    Transform* t = car->transform();
    const Vector3 e = t->eulerAngles();
    // The yaw still missing: at 178.5 with a target of 180 it is 1.5 degrees. Turning the velocity
    // by it keeps the speed and swings the motion round with the car.
    const Quaternion turn = Quaternion::Euler(0, heading - e.y, 0);
    Rigidbody* body = car->GetComponent<Rigidbody>();
    if (!body) {
        t->SetRotation(Quaternion::Euler(e.x, heading, e.z));
        return;
    }
    // A transform write teleports the body and stops it dead: carry its motion over.
    const Vector3 velocity = body->velocity();
    const Vector3 spin = body->angularVelocity();
    WheelCollider* wheels[] = {car->wheelCol_F_L.get(), car->wheelCol_F_R.get(),
                               car->wheelCol_B_L.get(), car->wheelCol_B_R.get()};
    float wheelSpin[4] = {};
    for (int i = 0; i < 4; ++i)
        wheelSpin[i] = wheels[i] ? wheels[i]->rotationSpeed() : 0;
    // Only the yaw is replaced; pitch and roll stay as they were. Velocity, spin and wheel speeds
    // must be read before this call, since they are put back after it.
    body->Teleport(t->position(), Quaternion::Euler(e.x, heading, e.z));
    body->SetVelocity(turn * velocity);
    body->SetAngularVelocity(spin);
    for (int i = 0; i < 4; ++i)
        if (wheels[i]) wheels[i]->SetRotationSpeed(wheelSpin[i]);
}
