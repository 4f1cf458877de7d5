/*
 * Turns a bone in world space toward its source, blended by the constraint's weight times the
 * layer's.
 */
#include "engine/anim/AimConstraint.h"

namespace engine {

void AimConstraint::Solve(float layerWeight) {
    Transform* bone = constrained.get();
    Transform* at = source.get();
    const float w = Mathf::Clamp01(weight * layerWeight);
    if (!bone || !at || w <= 0) return;
    const Vector3 to = at->position() - bone->position();
    if (to.sqrMagnitude() < 1e-10f) return;
    const Quaternion pose = bone->rotation();
    const Vector3 axis = pose * aimAxis;
    if (axis.sqrMagnitude() < 1e-10f) return;
    // Both vectors are in world space, so the turn goes on the left of the pose.
    const Quaternion aimed = Quaternion::FromToRotation(axis, to) * pose;
    bone->SetRotation(Quaternion::Slerp(pose, aimed, w));
}

}  // namespace engine
