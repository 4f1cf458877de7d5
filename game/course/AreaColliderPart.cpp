/*
 * Relays the contacts of one box to the area found in Awake, calling the area's own physics hooks
 * so that its counting sees them like contacts of its own box. Without an area the contacts are
 * dropped.
 */
#include "game/course/AreaColliderPart.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/course/AreaCollider.h"

void AreaColliderPart::Awake() {
    engine::Transform* parent = transform()->parent();
    // Starting at the parent keeps the search off this object itself.
    area_ = parent ? parent->gameObject()->GetComponentInParent<AreaCollider>() : nullptr;
    if (!area_) engine::Log::Error("AreaColliderPart {0}: no area above it", name());
}

void AreaColliderPart::OnTriggerEnter(engine::Collider* other) {
    if (AreaCollider* a = area_.get()) a->OnTriggerEnter(other);
}

void AreaColliderPart::OnTriggerExit(engine::Collider* other) {
    if (AreaCollider* a = area_.get()) a->OnTriggerExit(other);
}

void AreaColliderPart::OnCollisionEnter(const engine::Collision& collision) {
    if (AreaCollider* a = area_.get()) a->OnCollisionEnter(collision);
}

void AreaColliderPart::OnCollisionExit(const engine::Collision& collision) {
    if (AreaCollider* a = area_.get()) a->OnCollisionExit(collision);
}
