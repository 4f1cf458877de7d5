/*
 * Runs the test car's speed as a state machine. SetMoveState and SetDangWei choose the rates, and
 * Update shows the current speed on the needles and wheels before UpdateSpeed changes it.
 * TurnWheels sets the heading that LateUpdate uses, together with the speed, to rotate the car.
 * Nothing is updated while isMoving is false, which holds from a reset or stop until another state
 * is entered.
 */
#include "game/vehicle/TestCar/MoveCtrl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
namespace Mathf = engine::Mathf;

namespace TestCar {

namespace {

// A ray cast from inside the car may meet several of its own colliders before anything else.
constexpr int kMaxOwnHits = 16;
// How far past one of its own colliders' faces the ray starts again.
constexpr float kPastOwnHit = 1e-3f;

Vector3 WithYaw(const Transform* t, float yaw) {
    Vector3 e = t->localEulerAngles();
    e.y = yaw;
    return e;
}

Vector3 WithRoll(const Transform* t, float roll) {
    Vector3 e = t->localEulerAngles();
    e.z = roll;
    return e;
}

}  // namespace

void MoveCtrl::Awake() {
    if (!forwardWheels.empty() && forwardWheels.front())
        forwardWheelInitAngle = forwardWheels.front()->localEulerAngles().y;
    // Null entries count neither in the sum nor in the divisor. The average is kept in the car's
    // own space so that CenterPoint stays right as the car turns; with no points it is the car's
    // origin.
    Vector3 sum;
    int n = 0;
    for (const auto& p : wheelPoints)
        if (p) {
            sum = sum + p->position();
            ++n;
        }
    localCenter_ =
        n > 0 ? transform()->InverseTransformPoint(sum / static_cast<float>(n)) : Vector3::zero();
}

void MoveCtrl::Start() {
    const std::string& who = gameObject()->name();
    auto check = [&who](const std::vector<engine::Ref<Transform>>& list, const char* what) {
        // An empty list counts as missing, as does one with a null entry. This only logs; the
        // methods that use these lists skip null entries themselves.
        const bool whole = !list.empty() && std::all_of(list.begin(), list.end(),
                                                        [](const auto& t) { return bool(t); });
        if (!whole) engine::Log::Error("MoveCtrl on {0}: {1} missing", who, what);
    };
    check(forwardWheels, "forwardWheels");
    check(wheels, "wheels");
    check(wheelPoints, "wheelPoints");
    if (!zhiZhen1) engine::Log::Error("MoveCtrl on {0}: needle zhiZhen1 missing", who);
    if (!zhiZhenSpeed) engine::Log::Error("MoveCtrl on {0}: needle zhiZhenSpeed missing", who);
}

// Gear 0 makes the gas and low-speed rates zero on entering those states, so the speed cannot rise
// until SetDangWei picks a gear.
void MoveCtrl::ResetCar() {
    speed = 0;
    curDangWei = 0;
    isMoving = false;
    curMoveState = MoveState::Stop;
    for (const auto& w : forwardWheels)
        if (w) w->SetLocalEulerAngles(WithYaw(w.get(), forwardWheelInitAngle));
    moveDirType = MoveDirType::Forward;
    transform()->SetPositionAndRotation(Vector3::zero(), Quaternion::identity());
}

void MoveCtrl::SetMoveState(MoveState state) {
    if (state == curMoveState) return;
    // The rate of the state being left is cleared before the new state's rates are set.
    switch (curMoveState) {
        case MoveState::LowSpeedMove:
            lowUpSpeedValue = 0;
            break;
        case MoveState::GasMove:
            upSpeedValue = 0;
            break;
        case MoveState::BrakeMove:
            downSpeedValue = 0;
            break;
        case MoveState::Stop:
        case MoveState::EmptyMove:
            break;
    }
    curMoveState = state;
    if (state == MoveState::Stop) {
        isMoving = false;
        speed = 0;
        return;
    }
    SetRates(state);
    // The brake rate comes from the gear held on entering the state: third gear slows the car by
    // 0.3 per second.
    if (state == MoveState::BrakeMove)
        downSpeedValue = static_cast<float>(curDangWei) * kBrakeRatePerGear;
    isMoving = true;
}

void MoveCtrl::SetDangWei(int gear) {
    curDangWei = gear;
    SetRates(curMoveState);
}

void MoveCtrl::SetRates(MoveState state) {
    // Gas in second gear gets a rate of 0.2 per second and a top speed of 4.
    const float g = static_cast<float>(curDangWei);
    if (state == MoveState::LowSpeedMove) {
        lowUpSpeedValue = g * kLowRatePerGear;
        lowMaxSpeed = g * kMaxSpeedPerGear;
    } else if (state == MoveState::GasMove) {
        upSpeedValue = g * kGasRatePerGear;
        maxSpeed = g * kMaxSpeedPerGear;
    }
}

void MoveCtrl::TurnWheels(float degrees) {
    for (const auto& w : forwardWheels) {
        if (!w) continue;
        // Yaw is read in [0, 360), so left of straight appears as a large angle and 180 divides
        // the two sides. A wheel at 30 turned by 10 stops at 38, and one at 325 turned by -5 stops
        // at 322.
        float yaw = Mathf::NormalizeAngle(w->localEulerAngles().y + degrees);
        // Right of the right limit stops there, left of the left limit likewise.
        if (yaw > kRightLimit && yaw <= 180.0f) yaw = kRightLimit;
        if (yaw > 180.0f && yaw < kLeftLimit) yaw = kLeftLimit;
        w->SetLocalEulerAngles(WithYaw(w.get(), yaw));
    }
    if (forwardWheels.empty() || !forwardWheels.front()) return;
    // The signed difference from the starting yaw gives the side: from a start of 0, a yaw of 322
    // reads as -38, a left turn.
    const float turned =
        Mathf::DeltaAngle(forwardWheelInitAngle, forwardWheels.front()->localEulerAngles().y);
    moveDirType = std::fabs(turned) < kStraightWithin ? MoveDirType::Forward
                  : turned > 0                        ? MoveDirType::TurnRight
                                                      : MoveDirType::TurnLeft;
}

Vector3 MoveCtrl::CenterPoint() const {
    return transform()->TransformPoint(localCenter_);
}

bool MoveCtrl::Blocked() const {
    // Cast from inside the car, so its own colliders are passed through.
    const Vector3 dir = transform()->forward();
    Vector3 origin = CenterPoint();
    float reach = kBlockDistance;
    for (int i = 0; i < kMaxOwnHits && reach > 0; ++i) {
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(origin, dir, hit, reach, engine::Physics::kAllLayers,
                                      engine::QueryTriggerInteraction::Ignore))
            return false;
        if (!hit.transform()->IsChildOf(transform())) return true;
        // The ray restarts just beyond the car's own collider, and the distance used comes off the
        // reach. A hit at 0.5 leaves 1.499 of the 2 metres. If the reach or the hit limit runs
        // out, the way counts as clear.
        const float step = hit.distance + kPastOwnHit;
        origin = origin + dir * step;
        reach -= step;
    }
    return false;
}

void MoveCtrl::Update() {
    if (!isMoving) return;
    const float dt = engine::Time::deltaTime();
    if (zhiZhenSpeed)
        zhiZhenSpeed->SetLocalEulerAngles(
            WithRoll(zhiZhenSpeed.get(), kSpeedNeedlePerSpeed * speed));
    if (zhiZhen1)
        zhiZhen1->SetLocalEulerAngles(WithRoll(zhiZhen1.get(), kSecondNeedlePerSpeed * speed));
    for (const auto& w : wheels)
        if (w) w->Rotate(Vector3::right(), speed * kSpinPerSpeed * dt);
    UpdateSpeed(dt);
}

void MoveCtrl::UpdateSpeed(float dt) {
    switch (curMoveState) {
        case MoveState::Stop:
            speed = 0;
            break;
        case MoveState::LowSpeedMove:
            // The cap is never below the present speed, so changing down does not cut it at once:
            // at speed 6 with a new top speed of 2, the car holds 6 until another state or an
            // obstacle slows it.
            if (!Blocked())
                speed = std::min(speed + lowUpSpeedValue * dt, std::max(speed, lowMaxSpeed));
            else
                speed -= lowDownSpeedValue * dt;
            break;
        case MoveState::GasMove:
            if (!Blocked())
                speed = std::min(speed + upSpeedValue * dt, std::max(speed, maxSpeed));
            else
                speed -= downSpeedValue * dt;
            break;
        case MoveState::BrakeMove:
            speed -= downSpeedValue * dt;
            break;
        case MoveState::EmptyMove:
            speed -= emptyDownSpeedValue * dt;
            break;
    }
    // Slowing ends at standstill; the car has no negative speed.
    speed = std::max(speed, 0.0f);
}

void MoveCtrl::LateUpdate() {
    // The zero-radius test also protects the division below.
    if (!isMoving || moveDirType == MoveDirType::Forward || curCarMoveRadius == 0.0f) return;
    // Distance covered over radius gives the angle: speed 2 for 0.02 s at radius 4 is 0.01
    // radians, about 0.57 degrees.
    const float radians = speed * engine::Time::deltaTime() / curCarMoveRadius;
    const float side = moveDirType == MoveDirType::TurnRight ? 1.0f : -1.0f;
    transform()->Rotate(Vector3::up(), side * radians * Mathf::Rad2Deg, engine::Space::World);
}

}  // namespace TestCar
