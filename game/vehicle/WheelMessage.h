#pragma once
// The wheel debug mirror: every frame it copies the state of the wheel collider on its own
// object into plain fields, so that a development readout or a debugger can show them, and
// keeps the change of rpm since the previous frame. It changes nothing on the wheel. The
// engine's wheel has no expansion limit, so `suspensionExpansionLimited` always reads false.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/WheelCollider.h"

class WheelMessage : public engine::Component {
  public:
    engine::Ref<engine::WheelCollider> wheel;
    std::string name;  // the wheel's object name

    float forceAppPointDistance = 0;
    bool isGrounded = false;
    float steerAngle = 0;
    float brakeTorque = 0;
    float motorTorque = 0;
    float rotationSpeed = 0;
    engine::WheelFrictionCurve sidewaysFriction;
    engine::WheelFrictionCurve forwardFriction;
    float wheelDampingRate = 0;
    float mass = 0;
    float sprungMass = 0;
    bool suspensionExpansionLimited = false;
    engine::JointSpring suspensionSpring;
    float suspensionDistance = 0;
    float radius = 0;
    engine::Vector3 center;
    float rpm = 0;
    float rpm_offset = 0;
    float rpm_old = 0;

    void Start() override;
    void Update() override;

  private:
    void Mirror(const engine::WheelCollider& w);
};
