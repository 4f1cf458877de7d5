#pragma once
// A keyboard steering rig: while A (left) or D (right) is held it turns the two front wheel
// colliders fully to that side with Ackermann geometry, the inner wheel more than the outer,
// neither beyond `maxSteerAngle`; with neither key both point straight ahead. It only steers:
// it drives and brakes nothing, and nothing else in the system reads it.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/InputTypes.h"
#include "engine/physics/WheelCollider.h"

class AckermannSteering : public engine::Component {
  public:
    engine::Ref<engine::WheelCollider> frontLeftWheel, frontRightWheel, rearLeftWheel,
        rearRightWheel;
    float maxSteerAngle = 45.0f;
    float wheelbase = 2.5f;  // from the left colliders when first started
    float trackWidth = 1.5f;
    engine::KeyCode turnLeftKey = engine::KeyCode::A;
    engine::KeyCode turnRightKey = engine::KeyCode::D;
    float steeringInput = 0.0f;  // -1 left, 0, 1 right

    struct Angles {
        float frontLeft = 0.0f;
        float frontRight = 0.0f;
    };
    // The two front steer angles for an input of -1 .. 1.
    static Angles Compute(float input, float maxSteerAngle, float wheelbase, float trackWidth);

    void Start() override;
    void Update() override;

  private:
    bool steers_ = false;
};
