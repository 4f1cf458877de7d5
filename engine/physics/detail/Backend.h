#pragma once
// Backend records of the physics world: the Bullet objects behind colliders and bodies.
// Included only by the sources of engine/physics; no public header includes it.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/detail/ConvexShape.h"

// engine/CMakeLists.txt links Debian's default (single-precision) Bullet libraries.
#ifdef BT_USE_DOUBLE_PRECISION
#error "the engine links the single-precision Bullet libraries"
#endif
static_assert(sizeof(btScalar) == sizeof(float), "btScalar must match the engine's float maths");

namespace engine {

class Collider;
class Rigidbody;
class Transform;
class WheelCollider;
struct BodyBackend;

struct Pose {
    Vector3 position;
    Quaternion rotation;

    Pose operator*(const Pose& o) const {
        return {position + rotation * o.position, rotation * o.rotation};
    }
    Vector3 TransformPoint(Vector3 p) const { return position + rotation * p; }
};

inline btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
inline btTransform ToBt(const Pose& p) {
    return btTransform(ToBt(p.rotation), ToBt(p.position));
}
inline Pose FromBt(const btTransform& t) {
    return {FromBt(t.getOrigin()), FromBt(t.getRotation()).normalized()};
}

// User index of a Bullet object: which record its user pointer is.
enum BackendTag : int { kColliderTag = 1, kBodyTag = 2 };

// Broadphase groups. Triggers pair with nothing in Bullet (overlaps are tested by the world
// itself); they sit in the world only to be found by ray casts and overlap queries.
enum BackendGroup : int { kStaticGroup = 1, kBodyGroup = 2, kTriggerGroup = 4 };

struct ColliderBackend;
struct BodyBackend;

// The record behind a Bullet object, by its tag; null for the other kind.
inline ColliderBackend* ColliderRecordOf(const btCollisionObject* o) {
    return o->getUserIndex() == kColliderTag ? static_cast<ColliderBackend*>(o->getUserPointer())
                                             : nullptr;
}
inline BodyBackend* BodyRecordOf(const btCollisionObject* o) {
    return o->getUserIndex() == kBodyTag ? static_cast<BodyBackend*>(o->getUserPointer()) : nullptr;
}

struct ColliderBackend {
    Collider* collider = nullptr;
    BodyBackend* body = nullptr;  // the body it moves with; null while static
    std::unique_ptr<btCollisionShape> shape;
    std::vector<float> meshVertices;
    std::vector<int> meshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> meshData;
    std::unique_ptr<btCollisionObject> object;  // statics and triggers
    bool inWorld = false;
    bool dirty = true;      // shape or placement to rebuild
    bool usable = true;     // false: left out of the world
    bool reported = false;  // why it is left out was logged
    uint64_t version = 0;   // transform version at the last sync (statics)
    Pose local;             // collider frame relative to the body's object (body colliders)
    Vector3 scale = Vector3::one();
    Pose world;                  // collider frame in the world
    detail::ConvexShape convex;  // world shape (convex kinds)
    Bounds aabb;

    bool sensor() const { return body != nullptr; }
};

struct BodyBackend {
    Rigidbody* rb = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btEmptyShape> empty;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderBackend*> solids;    // attached solid colliders
    std::vector<ColliderBackend*> children;  // the usable ones, in compound child order
    std::vector<ColliderBackend*> triggers;  // own objects following the body
    std::vector<ColliderBackend*> wheels;
    bool inWorld = false;
    bool dirty = true;
    bool created = false;
    uint64_t version = 0;  // transform version after the world's last write
    Vector3 comOffset;     // centre of mass from the object, in the object's rotated frame
    bool moveTo = false;   // kinematic MovePosition/MoveRotation pending
    Pose moveTarget;
    Vector3 previousVelocity;
    Vector3 keptVelocity, keptAngular;  // across rebuilds

    Pose ObjectPose() const {
        Pose com = FromBt(body->getWorldTransform());
        return {com.position - com.rotation * comOffset, com.rotation};
    }
    Pose ComPose(const Pose& object) const {
        return {object.position + object.rotation * comOffset, object.rotation};
    }
};

}  // namespace engine
