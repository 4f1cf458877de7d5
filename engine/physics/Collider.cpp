/*
 * Passes what happens to a collider on to the PhysicsWorld and keeps the shape settings of the
 * box, sphere, capsule and mesh types. Enabling registers the collider; disabling, destroying or
 * deleting it unregisters it. The setters store their value and call ShapeChanged, which marks the
 * collider for a later rebuild, so several changes in a row cost one rebuild.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

namespace {
// Null without a current runtime or a physics system, which lets colliders be torn down after
// either is gone.
PhysicsWorld* World() {
    return Runtime::HasCurrent() ? Runtime::Current().FindSystem<PhysicsWorld>() : nullptr;
}
}  // namespace

GameObject* Collision::gameObject() const {
    return collider ? collider->gameObject() : nullptr;
}
Transform* Collision::transform() const {
    return collider ? collider->transform() : nullptr;
}

Collider::~Collider() {
    if (PhysicsWorld* w = backend_ ? World() : nullptr) w->Unregister(this);
}

void Collider::OnEnable() {
    Runtime::Current().System<PhysicsWorld>().Register(this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* w = World()) w->Unregister(this);
}

void Collider::OnDestroy() {
    if (PhysicsWorld* w = World()) w->Unregister(this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

// Does nothing while unregistered: the shape is built from the stored fields after registration.
void Collider::ShapeChanged() {
    if (PhysicsWorld* w = backend_ ? World() : nullptr) w->ColliderChanged(this);
}

Rigidbody* Collider::attachedRigidbody() const {
    PhysicsWorld* w = backend_ ? World() : nullptr;
    return w ? w->AttachedBody(this) : nullptr;
}

Bounds Collider::bounds() const {
    PhysicsWorld* w = backend_ ? World() : nullptr;
    return w ? w->ColliderBounds(this) : Bounds{transform()->position(), {}};
}

void BoxCollider::SetCenter(Vector3 center) {
    center_ = center;
    ShapeChanged();
}

void BoxCollider::SetSize(Vector3 size) {
    size_ = size;
    ShapeChanged();
}

void SphereCollider::SetCenter(Vector3 center) {
    center_ = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetCenter(Vector3 center) {
    center_ = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

// Stored as given; the axis is clamped to 0 to 2 when the shape is built, so 5 acts as Z.
void CapsuleCollider::SetDirection(int axis) {
    direction_ = axis;
    ShapeChanged();
}

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
    ShapeChanged();
}

}  // namespace engine
