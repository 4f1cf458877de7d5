/*
 * Turns the target, hint and weights into a goal for the two-bone solver. Binding stores the tip's
 * offset in the target's frame, and each solve applies it to the target's current pose.
 */
#include "engine/anim/TwoBoneIKConstraint.h"

#include "engine/anim/TwoBoneIK.h"

namespace engine {

void TwoBoneIKConstraint::Bind() {
    positionOffset_ = Vector3{};
    rotationOffset_ = Quaternion::identity();
    Transform* t = target.get();
    Transform* k = tip.get();
    if (!t || !k) return;
    const Quaternion inv = Quaternion::Inverse(t->rotation());
    // With an unrotated target at (1, 0, 0) and the tip at (1, 2, 0) this stores (0, 2, 0); when
    // the target turns later, the goal position swings around it with that offset.
    if (maintainTargetPositionOffset) positionOffset_ = inv * (k->position() - t->position());
    if (maintainTargetRotationOffset) rotationOffset_ = inv * k->rotation();
}

Vector3 TwoBoneIKConstraint::GoalPosition() const {
    const Transform* t = target.get();
    return t ? t->position() + t->rotation() * positionOffset_ : Vector3{};
}

Quaternion TwoBoneIKConstraint::GoalRotation() const {
    const Transform* t = target.get();
    return t ? t->rotation() * rotationOffset_ : Quaternion::identity();
}

void TwoBoneIKConstraint::Solve(float layerWeight) {
    if (!target) return;
    TwoBoneIKGoal goal;
    goal.position = GoalPosition();
    goal.rotation = GoalRotation();
    goal.positionWeight = targetPositionWeight;
    goal.rotationWeight = targetRotationWeight;
    if (Transform* h = hint.get()) {
        goal.hint = h->position();
        goal.hintWeight = hintWeight;
    } else {
        goal.hintWeight = 0;
    }
    goal.weight = weight * layerWeight;
    SolveTwoBoneIK(root.get(), mid.get(), tip.get(), goal);
}

}  // namespace engine
