#pragma once
// A wheel of a Rigidbody: a ray-cast suspension, a spinning wheel and a tyre.
//
// Geometry. The suspension hangs from `center` (local to the wheel's object) and extends down
// the object's local -Y by up to `suspensionDistance`; the wheel of `radius` sits at the end.
// Steering turns the wheel about the object's up axis; a positive `steerAngle` turns right.
//
// Suspension. A spring-damper along the object's up axis: it carries the wheel's `sprungMass`
// at `targetPosition` (0 = fully extended, 1 = fully compressed) and adds `spring` N/m and
// `damper` N*s/m about that point, so a car at rest sits at the target position.
//
// Spin. The wheel has the inertia of a disc of `mass`. Each physics step it is integrated
// implicitly together with the tyre: `motorTorque` drives it, `brakeTorque` opposes its spin
// (never reversing it, and holding it at exactly zero when strong enough), `wheelDampingRate`
// (N*m*s/rad) slows it, a rolling resistance of 1 % of the load acts like a light brake.
// Writing `rotationSpeed` sets the spin and makes the drive hold that speed through the next
// step with up to |motorTorque|, instead of pushing open-loop: a drive model that writes the
// speed every frame governs the car's speed, with the torque acting on further steps.
//
// Tyre. Slip is the contact patch's sliding speed divided by max(rolling speed, 1 m/s),
// forward (positive while braking) and sideways (positive sliding right). Each friction curve
// rises linearly to (`extremumSlip`, `extremumValue`), falls smoothly to (`asymptoteSlip`,
// `asymptoteValue`) and stays there; values are friction coefficients times the wheel load,
// scaled by `stiffness`. Both forces share one friction ellipse and are solved as implicit
// (soft) constraints, so 0.02 s steps are stable with stiff tyres. A contact that has almost
// stopped is anchored to the ground by a stiff tyre spring, so a braked car stands truly still.

#include "engine/physics/Collider.h"

namespace engine {

struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;
};

struct JointSpring {
    float spring = 35000.0f;
    float damper = 4500.0f;
    float targetPosition = 0.5f;
};

struct WheelHit {
    Collider* collider = nullptr;  // the ground
    Vector3 point;                 // contact point on the ground
    Vector3 normal;
    Vector3 forwardDir;   // rolling direction along the ground
    Vector3 sidewaysDir;  // to the wheel's right along the ground
    float force = 0;      // suspension force, N
    float forwardSlip = 0;
    float sidewaysSlip = 0;
};

namespace detail {
struct WheelSolver;
}

class WheelCollider final : public Collider {
  public:
    WheelCollider() : Collider(Shape::Wheel) { SkipFrameCalls(); }

    float radius() const { return radius_; }
    void SetRadius(float radius);
    float mass() const { return mass_; }
    void SetMass(float kilograms);
    float wheelDampingRate() const { return dampingRate_; }
    void SetWheelDampingRate(float rate);
    float suspensionDistance() const { return suspensionDistance_; }
    void SetSuspensionDistance(float distance);
    JointSpring suspensionSpring() const { return spring_; }
    void SetSuspensionSpring(JointSpring spring);
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center);
    // Height above the contact point, along the suspension, where wheel forces act.
    float forceAppPointDistance() const { return forceAppPointDistance_; }
    void SetForceAppPointDistance(float distance) { forceAppPointDistance_ = distance; }
    WheelFrictionCurve forwardFriction() const { return forwardFriction_; }
    void SetForwardFriction(WheelFrictionCurve curve) { forwardFriction_ = curve; }
    WheelFrictionCurve sidewaysFriction() const { return sidewaysFriction_; }
    void SetSidewaysFriction(WheelFrictionCurve curve) { sidewaysFriction_ = curve; }

    float motorTorque() const { return motorTorque_; }
    void SetMotorTorque(float newtonMetres) { motorTorque_ = newtonMetres; }
    float brakeTorque() const { return brakeTorque_; }
    void SetBrakeTorque(float newtonMetres);
    float steerAngle() const { return steerAngle_; }
    void SetSteerAngle(float degrees) { steerAngle_ = degrees; }

    // Spin in degrees per second, positive rolling forward.
    float rotationSpeed() const { return spin_ * Mathf::Rad2Deg; }
    void SetRotationSpeed(float degreesPerSecond);
    float rpm() const { return spin_ * (30.0f / Mathf::PI); }
    bool isGrounded() const { return grounded_; }
    float sprungMass() const { return sprungMass_; }

    // Centre and orientation of the wheel (steer and spin included), for the wheel mesh.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;
    // The contact of the last physics step; false while the wheel is in the air.
    bool GetGroundHit(WheelHit& hit) const;

  private:
    friend class PhysicsWorld;
    friend struct detail::WheelSolver;

    // Parameters.
    float radius_ = 0.5f;
    float mass_ = 20.0f;
    float dampingRate_ = 0.25f;
    float suspensionDistance_ = 0.3f;
    JointSpring spring_;
    Vector3 center_;
    float forceAppPointDistance_ = 0.0f;
    WheelFrictionCurve forwardFriction_;
    WheelFrictionCurve sidewaysFriction_{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
    float motorTorque_ = 0;
    float brakeTorque_ = 0;
    float steerAngle_ = 0;

    // State, advanced by the physics world.
    float spin_ = 0;       // rad/s
    float spinAngle_ = 0;  // degrees, for the pose
    bool drivePending_ = false;
    bool grounded_ = false;
    float extension_ = 0;  // suspension extension below `center`, m
    float sprungMass_ = 0;
    WheelHit hit_;
    // Last step's impulses (warm start) and tyre anchor.
    float normalImpulse_ = 0;
    float forwardImpulse_ = 0;
    float sideImpulse_ = 0;
    bool anchored_ = false;
    Vector3 anchor_;
    Collider* anchorGround_ = nullptr;
};

}  // namespace engine
