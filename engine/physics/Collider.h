#pragma once
// Base of every collider. A collider belongs to the nearest enabled Rigidbody among its own
// object and its parents and moves with that body; without one it is static and follows its
// own transform. A trigger reports overlaps (OnTriggerEnter/Stay/Exit) instead of colliding.
// Tag and layer are those of the collider's GameObject.
//
// Contact callbacks reach, in this order, the components of the first collider's object, of
// the second collider's object, and then of the rigidbody objects of either collider when a
// collider sits on a child of its rigidbody (so a car's root hears each tagged part).

#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Rigidbody;
class Transform;
class PhysicsWorld;
struct ColliderBackend;

struct ContactPoint {
    Vector3 point;
    Vector3 normal;        // from the other collider towards this one
    float separation = 0;  // negative while penetrating
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// A solid contact as the receiving object sees it. Exit reports carry no contact points.
struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's rigidbody, if any
    Vector3 relativeVelocity;        // the other's velocity relative to this side, before the step
    int contactCount = 0;
    std::array<ContactPoint, 4> contacts{};

    GameObject* gameObject() const;
    Transform* transform() const;
};

class Collider : public Component {
  public:
    enum class Shape { Box, Sphere, Capsule, Mesh, Wheel };

    ~Collider() override;

    Shape shape() const { return shape_; }
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // The rigidbody this collider moves with; null while static or not registered.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the collider (zero size at the object while not registered).
    Bounds bounds() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  protected:
    explicit Collider(Shape shape) : shape_(shape) {}
    // Size, centre or mesh changed: the world rebuilds this collider before its next use.
    void ShapeChanged();

  private:
    friend class PhysicsWorld;
    friend struct ColliderBackend;

    Shape shape_;
    bool isTrigger_ = false;
    ColliderBackend* backend_ = nullptr;
    uint32_t generation_ = 0;  // bumped at every (un)registration
};

}  // namespace engine
