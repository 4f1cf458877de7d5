/*
 * Holds the wheel's settings, clamped where a zero or negative value would make no sense, and
 * turns the state kept by the physics world into a pose and a ground contact. Setters only write
 * fields; no call into the world is made here.
 */
#include "engine/physics/WheelCollider.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

void WheelCollider::SetRadius(float radius) {
    radius_ = std::max(radius, 0.01f);
}
void WheelCollider::SetMass(float kilograms) {
    mass_ = std::max(kilograms, 0.01f);
}
void WheelCollider::SetWheelDampingRate(float rate) {
    dampingRate_ = std::max(rate, 0.0f);
}
void WheelCollider::SetSuspensionDistance(float distance) {
    suspensionDistance_ = std::max(distance, 0.0f);
}
void WheelCollider::SetSuspensionSpring(JointSpring spring) {
    spring_ = spring;
}
void WheelCollider::SetCenter(Vector3 center) {
    center_ = center;
}
void WheelCollider::SetBrakeTorque(float newtonMetres) {
    brakeTorque_ = std::max(newtonMetres, 0.0f);
}

void WheelCollider::SetRotationSpeed(float degreesPerSecond) {
    // Stored in rad/s: 360 degrees per second becomes about 6.283.
    spin_ = degreesPerSecond * Mathf::Deg2Rad;
    drivePending_ = true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    const Transform* t = transform();
    Quaternion q = t->rotation();
    // An `extension_` of 0.2 puts the wheel 0.2 m below the centre.
    position = t->TransformPoint(center_) - (q * Vector3::up()) * extension_;
    // Read right to left: spin about the axle, then steer, then the object's rotation.
    rotation = q * Quaternion::AngleAxis(steerAngle_, Vector3::up()) *
               Quaternion::AngleAxis(spinAngle_, Vector3::right());
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    // In the air `hit` is left untouched.
    if (!grounded_) return false;
    hit = hit_;
    return true;
}

}  // namespace engine
