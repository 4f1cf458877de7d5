/*
 * Drives a four-wheel rig in a fixed order each physics step: gear keys, steering angle, front
 * wheels, torques, then the visible wheels. The order matters because Steer reads the angle worked
 * out just before it, and Drive reads the new gear through TargetSpeed. Start fetches the rigid
 * body from which Drive takes the speed; without it no motor torque is set, though steering and
 * braking go on. Wheels are checked for null before use, so a partly wired rig runs with what it
 * has.
 */
#include "game/vehicle/AckermannVehicleController.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

using engine::KeyCode;
using engine::Vector3;
using engine::WheelCollider;
namespace Mathf = engine::Mathf;

namespace {

constexpr std::pair<KeyCode, int> kGearKeys[] = {
    {KeyCode::Alpha1, 1},
    {KeyCode::Alpha2, 2},
    {KeyCode::Alpha3, 3},
    {KeyCode::Alpha4, 4},
    {KeyCode::Alpha5, 5},
    {KeyCode::Alpha6, AckermannVehicleController::kReverseGear},
    {KeyCode::Alpha7, AckermannVehicleController::kNeutralGear},
};

}  // namespace

void AckermannVehicleController::Start() {
    const std::string& who = gameObject()->name();
    rigid_ = GetComponent<engine::Rigidbody>();
    if (!rigid_) engine::Log::Error("AckermannVehicleController on {0}: no rigid body", who);
    const std::pair<const char*, bool> parts[] = {
        {"flWheelCollider", bool(flWheelCollider)},     {"frWheelCollider", bool(frWheelCollider)},
        {"rlWheelCollider", bool(rlWheelCollider)},     {"rrWheelCollider", bool(rrWheelCollider)},
        {"centerOfMassTrans", bool(centerOfMassTrans)},
    };
    for (const auto& [part, present] : parts)
        if (!present) engine::Log::Error("AckermannVehicleController on {0}: no {1}", who, part);
    // Taken as it is written: the world position stands for the body-local centre, which is
    // the same only while the car stands at the world origin unturned.
    if (rigid_ && centerOfMassTrans) rigid_->SetCenterOfMass(centerOfMassTrans->position());
}

void AckermannVehicleController::FixedUpdate() {
    ReadGearKeys();
    currentSteeringAngle = maxSteeringAngle * steeringInput;
    Steer();
    Drive();
    PoseVisuals();
}

void AckermannVehicleController::ReadGearKeys() {
    // Keys count while held and are read in table order, so the last one down in the table wins: 1
    // and 3 together give gear 3. With none down the gear stays.
    for (const auto& [key, gear] : kGearKeys)
        if (engine::Input::GetKey(key)) currentGear = gear;
}

// Gears 1 to 5 map to entries 0 to 4, so gear 3 gives 60. A number that is neither one of these
// nor reverse gets the neutral speed.
float AckermannVehicleController::TargetSpeed() const {
    if (currentGear >= 1 && currentGear <= static_cast<int>(gearSpeeds.size()))
        return gearSpeeds[static_cast<size_t>(currentGear - 1)];
    if (currentGear == kReverseGear) return reverseSpeed;
    return neutralSpeed;
}

// With a wheel base of 2.655 an angle of 45 gives (2.655, 0, 2.655), and -45 gives x = -2.655. A
// zero tangent returns the zero vector instead of dividing by it, and Steer takes that as no turn.
Vector3 AckermannVehicleController::LocalTurnCenter(float steerAngle, float base) {
    const float t = std::tan(steerAngle * Mathf::Deg2Rad);
    if (t == 0.0f) return Vector3::zero();
    // The radius keeps the angle's sign: right of the car for a right turn, left for a left.
    return {base / t, 0, base};
}

// Each front wheel is moved kWheelSpread away from the common angle. At input 0.5 that angle is
// 22.5, so left gets 20.5 and right 24.5; at -0.5 they get -24.5 and -20.5. At full right the
// right wheel's 47 is clamped to 45 and the left gets 43.
void AckermannVehicleController::Steer() {
    float left = currentSteeringAngle, right = currentSteeringAngle;
    if (steeringInput != 0.0f) {
        // Right turn: the right wheel is inner and turns further; left turn: the left one.
        left = std::clamp(currentSteeringAngle - kWheelSpread, -maxSteeringAngle, maxSteeringAngle);
        right =
            std::clamp(currentSteeringAngle + kWheelSpread, -maxSteeringAngle, maxSteeringAngle);
    }
    if (flWheelCollider) flWheelCollider->SetSteerAngle(left);
    if (frWheelCollider) frWheelCollider->SetSteerAngle(right);

    turnCenter = Vector3::zero();
    if (steeringInput != 0.0f) {
        const Vector3 local = LocalTurnCenter(currentSteeringAngle, wheelBase);
        if (local != Vector3::zero()) turnCenter = transform()->TransformPoint(local);
    }
}

void AckermannVehicleController::Drive() {
    if (rigid_) {
        const Vector3 v = rigid_->velocity();
        const float along = Vector3::Dot(v, transform()->forward());
        // The speed is the whole length of the velocity, sideways motion included; the forward
        // axis only decides its sign, so it can be compared with the negative reverse speed.
        const float speed = along < 0 ? -v.magnitude() : v.magnitude();
        // Torque is all or nothing, with no band around the target. In gear 1, whose target is 20,
        // a speed of 19 gives +300 and 21 gives -300, which pulls the car back towards 20.
        const float torque = TargetSpeed() - speed > 0 ? maxMotorTorque : -maxMotorTorque;
        if (flWheelCollider) flWheelCollider->SetMotorTorque(0);
        if (frWheelCollider) frWheelCollider->SetMotorTorque(0);
        if (rlWheelCollider) rlWheelCollider->SetMotorTorque(torque);
        if (rrWheelCollider) rrWheelCollider->SetMotorTorque(torque);
    }
    const float brake = maxBrakeTorque * brakeInput;
    for (WheelCollider* w : {flWheelCollider.get(), frWheelCollider.get(), rlWheelCollider.get(),
                             rrWheelCollider.get()})
        if (w) w->SetBrakeTorque(brake);
}

void AckermannVehicleController::PoseVisuals() {
    const std::pair<WheelCollider*, engine::Transform*> pairs[] = {
        {flWheelCollider.get(), flWheelVisual.get()},
        {frWheelCollider.get(), frWheelVisual.get()},
        {rlWheelCollider.get(), rlWheelVisual.get()},
        {rrWheelCollider.get(), rrWheelVisual.get()},
    };
    for (const auto& [collider, visual] : pairs) {
        if (!collider || !visual) continue;
        Vector3 position;
        engine::Quaternion rotation;
        // The call fills in both values, but only the rotation is passed on; the visual's position
        // is not set here.
        collider->GetWorldPose(position, rotation);
        visual->SetRotation(rotation);
    }
}
