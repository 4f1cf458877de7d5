/*
 * Forwards static physics calls to the PhysicsWorld of the current runtime. The world is looked up
 * on each call, so nothing is cached when the runtime changes. The RaycastHit accessors start from
 * the hit collider and return null when there is none.
 */
#include "engine/physics/Physics.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
PhysicsWorld& World() {
    return Runtime::Current().System<PhysicsWorld>();
}
}  // namespace

GameObject* RaycastHit::gameObject() const {
    return collider ? collider->gameObject() : nullptr;
}
Transform* RaycastHit::transform() const {
    return collider ? collider->transform() : nullptr;
}
// Asks the world again rather than storing the body, so the answer reflects the collider's
// attachment at the time of this call, not of the cast.
Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    return World().Raycast(origin, direction, &hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return World().Raycast(origin, direction, nullptr, maxDistance, layerMask, triggers);
}

Vector3 Physics::gravity() {
    return World().gravity();
}
void Physics::SetGravity(Vector3 gravity) {
    World().SetGravity(gravity);
}
bool Physics::queriesHitTriggers() {
    return World().queriesHitTriggers();
}
void Physics::SetQueriesHitTriggers(bool hit) {
    World().SetQueriesHitTriggers(hit);
}
void Physics::SyncTransforms() {
    World().SyncTransforms();
}

}  // namespace engine
