#pragma once
// A keyboard vehicle rig on four wheel colliders: keys 1 to 5 pick the forward gears, 6
// reverse and 7 neutral; each physics step the rear wheels push with full torque towards the
// gear's target speed, forwards or backwards; the front wheels steer by `steeringInput` with
// a fixed 2-degree spread between inner and outer wheel; all four brake by `brakeInput`. The
// three inputs are set from outside (no key writes them). Its gear speeds are compared with
// the body speed in m/s as they stand. Nothing else in the system reads it.

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

class AckermannVehicleController : public engine::Component {
  public:
    // Spread between the inner and the outer front wheel, degrees.
    static constexpr float kWheelSpread = 2.0f;
    static constexpr int kReverseGear = -1;
    static constexpr int kNeutralGear = 0;

    float wheelBase = 2.655303f;
    float maxSteeringAngle = 45.0f;
    float maxMotorTorque = 300.0f;
    float maxBrakeTorque = 500.0f;
    std::array<float, 5> gearSpeeds{20, 40, 60, 80, 100};  // gears 1 to 5
    float reverseSpeed = -20.0f;
    float neutralSpeed = 0.0f;
    int currentGear = 1;  // 1 .. 5, -1 reverse, 0 neutral

    engine::Ref<engine::WheelCollider> flWheelCollider, frWheelCollider, rlWheelCollider,
        rrWheelCollider;
    engine::Ref<engine::Transform> flWheelVisual, frWheelVisual, rlWheelVisual, rrWheelVisual;
    engine::Ref<engine::Transform> centerOfMassTrans;

    float steeringInput = 0.0f;  // -1 .. 1, positive right
    float acceleratorInput = 0.0f;
    float brakeInput = 0.0f;  // 0 .. 1
    float currentSteeringAngle = 0.0f;
    engine::Vector3 turnCenter;  // world; zero while running straight

    void Start() override;
    void FixedUpdate() override;

    // The target speed of the current gear.
    float TargetSpeed() const;
    // The turn centre for a steer angle (degrees) in the car's space: on the side of the turn,
    // `wheelBase` ahead; zero for no angle.
    static engine::Vector3 LocalTurnCenter(float steerAngle, float wheelBase);

  private:
    void ReadGearKeys();
    void Steer();
    void Drive();
    void PoseVisuals();

    engine::Ref<engine::Rigidbody> rigid_;
};
