#pragma once
// Scene queries and settings of the current runtime's physics world.

#include <limits>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0;

    GameObject* gameObject() const;
    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

struct Physics {
    static constexpr int kAllLayers = ~0;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Nearest collider along the ray within `maxDistance`, on a layer of `layerMask`. A ray
    // that starts inside a collider does not hit that collider; wheel colliders are never hit.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                        float maxDistance = kInfinity, int layerMask = kAllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                        int layerMask = kAllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static Vector3 gravity();
    static void SetGravity(Vector3 gravity);
    // Whether queries with UseGlobal hit triggers (true at start).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    // Pushes moved transforms into the world now (queries do this themselves).
    static void SyncTransforms();
};

}  // namespace engine
