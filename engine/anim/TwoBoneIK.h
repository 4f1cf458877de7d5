#pragma once
// The analytic solve of a two-bone chain (root, mid, tip: shoulder, elbow, wrist), in world
// space. The chain bends at the mid bone so that the tip reaches the target; a target out of
// reach leaves the chain straight and pointing at it; the hint turns the bend towards itself
// (the elbow towards the hint). Bones of (almost) zero length, a target on the root and a
// fully stretched chain are all solved without NaN. Used by the two-bone constraint and by
// content that bakes poses.

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

struct TwoBoneIKGoal {
    Vector3 position;
    Quaternion rotation;
    Vector3 hint;
    float positionWeight = 1;  // 0: the tip stays where the pose has it
    float rotationWeight = 1;  // 0: the tip keeps the pose's rotation relative to its arm
    float hintWeight = 0;      // 0: the bend keeps the pose's plane
    float weight = 1;          // blends the whole result with the pose
};

void SolveTwoBoneIK(Transform* root, Transform* mid, Transform* tip, const TwoBoneIKGoal& goal);

}  // namespace engine
