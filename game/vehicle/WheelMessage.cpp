/*
 * Looks up the wheel collider once in Start, and each Update passes it to Mirror, which fills the
 * public fields. Without a collider one error is logged and the updates do nothing.
 */
#include "game/vehicle/WheelMessage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void WheelMessage::Start() {
    wheel = GetComponent<engine::WheelCollider>();
    name = gameObject()->name();
    if (!wheel) engine::Log::Error("WheelMessage on {0}: no wheel collider to mirror", name);
}

void WheelMessage::Update() {
    if (wheel) Mirror(*wheel);
}

void WheelMessage::Mirror(const engine::WheelCollider& w) {
    forceAppPointDistance = w.forceAppPointDistance();
    isGrounded = w.isGrounded();
    steerAngle = w.steerAngle();
    brakeTorque = w.brakeTorque();
    motorTorque = w.motorTorque();
    rotationSpeed = w.rotationSpeed();
    sidewaysFriction = w.sidewaysFriction();
    forwardFriction = w.forwardFriction();
    wheelDampingRate = w.wheelDampingRate();
    mass = w.mass();
    sprungMass = w.sprungMass();
    suspensionExpansionLimited = false;
    suspensionSpring = w.suspensionSpring();
    suspensionDistance = w.suspensionDistance();
    radius = w.radius();
    center = w.center();
    rpm = w.rpm();
    // Taken before rpm_old is overwritten, or the change would always be 0. rpm_old begins at 0,
    // so readings of 100 and then 130 give 100 and then 30.
    rpm_offset = rpm - rpm_old;
    rpm_old = rpm;
}
