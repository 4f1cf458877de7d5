#pragma once
// A rig constraint that turns one bone so that its aim axis (local, +Z by default) points at
// a target transform, the shortest way from the pose's rotation, blended by its weight. It
// leaves the bone alone when the target sits on the bone.

#include "engine/anim/RigConstraint.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class AimConstraint : public RigConstraint {
  public:
    Ref<Transform> constrained;
    Ref<Transform> source;
    Vector3 aimAxis = Vector3::forward();

    void Solve(float layerWeight) override;
};

}  // namespace engine
