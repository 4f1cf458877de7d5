/*
 * Forwards a body's settings, velocities and pose to the physics world while `backend_` is set,
 * and otherwise falls back on its own fields or the transform. Enabling registers the body with
 * the world; disabling, destruction and the destructor take it out again. Setters store their
 * value before telling the world, so a value set outside the world is still there at the next
 * registration.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Null when no runtime is current, so the teardown paths can run after the runtime is gone.
PhysicsWorld* World() {
    return Runtime::HasCurrent() ? Runtime::Current().FindSystem<PhysicsWorld>() : nullptr;
}
}  // namespace

Rigidbody::~Rigidbody() {
    if (PhysicsWorld* w = backend_ ? World() : nullptr) w->Unregister(this);
}

void Rigidbody::OnEnable() {
    // Unlike the other calls, this one needs a current runtime: it does not go through World().
    Runtime::Current().System<PhysicsWorld>().Register(this);
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* w = World()) w->Unregister(this);
}

void Rigidbody::OnDestroy() {
    if (PhysicsWorld* w = World()) w->Unregister(this);
}

void Rigidbody::SetMass(float kilograms) {
    // Zero, negative and NaN masses become 0.0001 kg; Bullet would take a mass of 0 as a static
    // body.
    mass_ = kilograms > 0 ? kilograms : 1e-4f;
    if (PhysicsWorld* w = backend_ ? World() : nullptr) w->BodyChanged(this);
}

void Rigidbody::SetCenterOfMass(Vector3 local) {
    centerOfMass_ = local;
    if (PhysicsWorld* w = backend_ ? World() : nullptr) w->BodyChanged(this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    // An unchanged value stops here, so the world is not told of a change that did not happen.
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    if (PhysicsWorld* w = backend_ ? World() : nullptr) w->BodyChanged(this);
}

Vector3 Rigidbody::velocity() const {
    PhysicsWorld* w = backend_ ? World() : nullptr;
    return w ? w->BodyVelocity(this, false) : velocity_;
}

void Rigidbody::SetVelocity(Vector3 velocity) {
    velocity_ = velocity;
    if (PhysicsWorld* w = backend_ ? World() : nullptr) w->SetBodyVelocity(this, velocity, false);
}

Vector3 Rigidbody::angularVelocity() const {
    PhysicsWorld* w = backend_ ? World() : nullptr;
    return w ? w->BodyVelocity(this, true) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (PhysicsWorld* w = backend_ ? World() : nullptr)
        w->SetBodyVelocity(this, degreesPerSecond, true);
}

Vector3 Rigidbody::position() const {
    Vector3 p;
    Quaternion q;
    if (PhysicsWorld* w = backend_ ? World() : nullptr) {
        w->BodyPose(this, p, q);
        return p;
    }
    return transform()->position();
}

Quaternion Rigidbody::rotation() const {
    Vector3 p;
    Quaternion q;
    if (PhysicsWorld* w = backend_ ? World() : nullptr) {
        w->BodyPose(this, p, q);
        return q;
    }
    return transform()->rotation();
}

void Rigidbody::Teleport(Vector3 position, Quaternion rotation) {
    // Clears the stored velocities on both paths, so an old speed cannot come back from these
    // fields later.
    velocity_ = angularVelocity_ = Vector3{};
    if (PhysicsWorld* w = backend_ ? World() : nullptr) {
        w->TeleportBody(this, position, rotation);
    } else {
        transform()->SetPositionAndRotation(position, rotation);
    }
}

void Rigidbody::MovePosition(Vector3 position) {
    // The null pointer marks the rotation as not given. Without a backend the transform jumps at
    // once.
    if (PhysicsWorld* w = backend_ ? World() : nullptr)
        w->MoveBody(this, &position, nullptr);
    else
        transform()->SetPosition(position);
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    if (PhysicsWorld* w = backend_ ? World() : nullptr)
        w->MoveBody(this, nullptr, &rotation);
    else
        transform()->SetRotation(rotation);
}

}  // namespace engine
