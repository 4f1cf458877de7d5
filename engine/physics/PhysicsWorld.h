#pragma once
// The runtime's physics world (Bullet behind a pimpl). It steps once per fixed step (0.02 s),
// so it stands still at time scale 0. One step:
//   moved transforms and pending changes into the world → Bullet step (its pre-tick runs
//   gravity and every wheel) → body poses back to the transforms → trigger overlaps and solid
//   contacts compared with the last step → callbacks.
// Callbacks run on the main thread in a fixed order: trigger exits, enters, stays, then
// collision exits and enters; within each group by the colliders' creation order. A trigger
// reports enter on the first step it overlaps, stay on every later step, exit on the first
// step it no longer does. Switching a collider (or its object) off forgets its overlaps and
// contacts without an exit; switched on again it reports enter at the next step. Reports to
// objects switched off or destroyed meanwhile, also during the same dispatch, are dropped.
// Overlaps need a rigidbody (or wheel) on at least one side, as do contacts.

#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"

namespace engine {

class Collider;
class Rigidbody;
class WheelCollider;

class PhysicsWorld : public RuntimeSystem {
  public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // Before other systems in a phase.
    int Order() const override { return -100; }
    void OnPhysicsStep(Runtime& rt) override;

    Vector3 gravity() const { return gravity_; }
    void SetGravity(Vector3 gravity) { gravity_ = gravity; }
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance,
                 int layerMask, QueryTriggerInteraction triggers);
    void SyncTransforms();

    // Engine internals, called by colliders and bodies.
    void Register(Collider* collider);
    void Unregister(Collider* collider);
    void ColliderChanged(Collider* collider);
    void Register(Rigidbody* body);
    void Unregister(Rigidbody* body);
    void BodyChanged(Rigidbody* body);
    Vector3 BodyVelocity(const Rigidbody* body, bool angular) const;
    void SetBodyVelocity(Rigidbody* body, Vector3 value, bool angular);
    void BodyPose(const Rigidbody* body, Vector3& position, Quaternion& rotation) const;
    void TeleportBody(Rigidbody* body, Vector3 position, Quaternion rotation);
    void MoveBody(Rigidbody* body, const Vector3* position, const Quaternion* rotation);
    Rigidbody* AttachedBody(const Collider* collider) const;
    Bounds ColliderBounds(const Collider* collider) const;

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
    Vector3 gravity_{0, -9.81f, 0};
    bool queriesHitTriggers_ = true;
};

}  // namespace engine
