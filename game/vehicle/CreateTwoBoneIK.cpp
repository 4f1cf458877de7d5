/*
 * Sets up a two-bone IK constraint from the component's bones, target and hint at start, reusing
 * the constraint it was given or adding one to the same object.
 */
#include "game/vehicle/CreateTwoBoneIK.h"

#include "engine/core/GameObject.h"

using namespace engine;

TwoBoneIKConstraint* CreateTwoBoneIK::Build(Component* on, TwoBoneIKConstraint* existing,
                                            Transform* root, Transform* mid, Transform* tip,
                                            Transform* target, Transform* hint) {
    // A reused constraint loses its earlier bones, weights and offset settings to the values
    // below.
    TwoBoneIKConstraint* c = existing;
    if (!c) c = on->gameObject()->AddComponent<TwoBoneIKConstraint>();
    c->root = root;
    c->mid = mid;
    c->tip = tip;
    c->target = target;
    c->hint = hint;
    c->targetPositionWeight = 1;
    c->targetRotationWeight = 1;
    c->hintWeight = 0;
    // The tip keeps its starting distance from the target but takes over the target's rotation
    // directly.
    c->maintainTargetPositionOffset = true;
    c->maintainTargetRotationOffset = false;
    return c;
}

void CreateTwoBoneIK::Start() {
    m_Constraint = Build(this, m_Constraint.get(), root, mid, tip, target, hint);
}
