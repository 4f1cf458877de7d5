#pragma once
// A rig constraint that bends a two-bone chain so that its tip reaches a target transform
// (see TwoBoneIK.h), weighted as a whole and per goal: target position, target rotation and
// hint. With `maintainTargetPositionOffset` (or rotation) the offset between the tip and the
// target at binding is kept, measured in the target's own frame, so a target that was put on
// the tip holds the tip exactly and one placed beside it holds the tip at that distance.

#include "engine/anim/RigConstraint.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class TwoBoneIKConstraint final : public RigConstraint {
  public:
    TwoBoneIKConstraint() { SkipFrameCalls(); }

    Ref<Transform> root, mid, tip, target, hint;
    float targetPositionWeight = 1;
    float targetRotationWeight = 1;
    float hintWeight = 1;
    bool maintainTargetPositionOffset = false;
    bool maintainTargetRotationOffset = false;

    // Taken at binding.
    Vector3 positionOffset() const { return positionOffset_; }
    Quaternion rotationOffset() const { return rotationOffset_; }

    // Where the tip is asked to be now, offsets included.
    Vector3 GoalPosition() const;
    Quaternion GoalRotation() const;

    void Bind() override;
    void Solve(float layerWeight) override;

  private:
    Vector3 positionOffset_;
    Quaternion rotationOffset_;
};

}  // namespace engine
