#include "engine/anim/TwoBoneIK.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kMinLength = 1e-5f;  // shorter bones or distances do not define a direction

// Any unit vector perpendicular to `v` (a unit vector).
Vector3 Perpendicular(Vector3 v) {
    Vector3 p = Vector3::Cross(v, std::fabs(v.y) < 0.9f ? Vector3::up() : Vector3::right());
    return p.normalized();
}

}  // namespace

void SolveTwoBoneIK(Transform* root, Transform* mid, Transform* tip, const TwoBoneIKGoal& goal) {
    if (!root || !mid || !tip) return;
    const float weight = Mathf::Clamp01(goal.weight);
    if (weight <= 0) return;
    const Quaternion rootLocal = root->localRotation();
    const Quaternion midLocal = mid->localRotation();
    const Quaternion tipLocal = tip->localRotation();

    const Vector3 a = root->position();
    const Vector3 b = mid->position();
    const Vector3 c = tip->position();
    const float ab = (b - a).magnitude();
    const float bc = (c - b).magnitude();
    if (ab < kMinLength || bc < kMinLength) return;

    const Vector3 t = Vector3::LerpUnclamped(c, goal.position, Mathf::Clamp01(goal.positionWeight));
    const Vector3 at = t - a;
    const float reach = std::clamp(at.magnitude(), std::fabs(ab - bc), ab + bc);

    // Bend: the angle at the mid bone that puts the tip at `reach` from the root.
    const Vector3 u = (a - b) / ab;
    Vector3 side = Vector3::ProjectOnPlane(c - b, u);
    if (side.sqrMagnitude() < kMinLength * kMinLength) {
        // A straight chain has no plane of its own: take the hint's, or the target's.
        side = Vector3::ProjectOnPlane(goal.hint - b, u);
        if (goal.hintWeight <= 0 || side.sqrMagnitude() < kMinLength * kMinLength)
            side = Vector3::ProjectOnPlane(t - b, u);
        if (side.sqrMagnitude() < kMinLength * kMinLength) side = Perpendicular(u);
    }
    const Vector3 v = side.normalized();
    const float cosMid =
        std::clamp((ab * ab + bc * bc - reach * reach) / (2 * ab * bc), -1.0f, 1.0f);
    const float angle = std::acos(cosMid);
    const Vector3 bcDir = u * std::cos(angle) + v * std::sin(angle);
    mid->SetRotation(Quaternion::FromToRotation(c - b, bcDir) * mid->rotation());

    // Aim: turn the whole chain so that the tip points at the target.
    const Vector3 cNow = tip->position();
    if (at.sqrMagnitude() > kMinLength * kMinLength &&
        (cNow - a).sqrMagnitude() > kMinLength * kMinLength)
        root->SetRotation(Quaternion::FromToRotation(cNow - a, at) * root->rotation());

    // Hint: turn the chain about the root-target line until the mid bone faces the hint.
    if (goal.hintWeight > 0 && at.sqrMagnitude() > kMinLength * kMinLength) {
        const Vector3 axis = at.normalized();
        const Vector3 bendNow = Vector3::ProjectOnPlane(mid->position() - a, axis);
        const Vector3 bendWant = Vector3::ProjectOnPlane(goal.hint - a, axis);
        if (bendNow.sqrMagnitude() > kMinLength * kMinLength &&
            bendWant.sqrMagnitude() > kMinLength * kMinLength) {
            const float dot = Vector3::Dot(bendNow.normalized(), bendWant.normalized());
            Quaternion turn = dot < -0.9999f ? Quaternion::AngleAxis(180, axis)
                                             : Quaternion::FromToRotation(bendNow, bendWant);
            turn = Quaternion::Slerp(Quaternion::identity(), turn, Mathf::Clamp01(goal.hintWeight));
            root->SetRotation(turn * root->rotation());
        }
    }

    // The tip: the target's rotation by its weight, else the pose's.
    const float rw = Mathf::Clamp01(goal.rotationWeight);
    if (rw > 0) tip->SetRotation(Quaternion::Slerp(tip->rotation(), goal.rotation, rw));

    if (weight < 1) {
        root->SetLocalRotation(Quaternion::Slerp(rootLocal, root->localRotation(), weight));
        mid->SetLocalRotation(Quaternion::Slerp(midLocal, mid->localRotation(), weight));
        tip->SetLocalRotation(Quaternion::Slerp(tipLocal, tip->localRotation(), weight));
    }
}

}  // namespace engine
