#pragma once
// A rigid body simulated by the physics world. Its shape is the union of the solid colliders
// on its object and its children (down to the next Rigidbody); its wheel colliders carry it.
//
// The transform and the body stay in sync both ways: after every physics step the body's pose
// is written to the transform; a transform moved by anything else teleports the body at the
// next step or query (pose taken over, velocities cleared). A kinematic body is moved only by
// its transform, by Teleport, or smoothly by MovePosition/MoveRotation (applied at the next
// step, pushing dynamic bodies on the way).

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct BodyBackend;
class PhysicsWorld;

class Rigidbody final : public Component {
  public:
    Rigidbody() { SkipFrameCalls(); }

    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float kilograms);
    // Centre of mass in the object's local space.
    Vector3 centerOfMass() const { return centerOfMass_; }
    void SetCenterOfMass(Vector3 local);
    bool isKinematic() const { return kinematic_; }
    void SetIsKinematic(bool kinematic);

    // Linear velocity in m/s and angular velocity in degrees per second, world axes.
    Vector3 velocity() const;
    void SetVelocity(Vector3 velocity);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 degreesPerSecond);

    // Pose of the object as the body sees it (equal to the transform after a step).
    Vector3 position() const;
    Quaternion rotation() const;
    // Puts the body and its object at a pose at once and clears its velocities (its wheels'
    // spin included).
    void Teleport(Vector3 position, Quaternion rotation);
    // Kinematic bodies: reach this pose by the end of the next step, moving there.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class PhysicsWorld;
    friend struct BodyBackend;

    float mass_ = 1.0f;
    Vector3 centerOfMass_;
    bool kinematic_ = false;
    // Kept while the body is not in the world.
    Vector3 velocity_;
    Vector3 angularVelocity_;
    BodyBackend* backend_ = nullptr;
};

}  // namespace engine
