#pragma once
// A constraint of a rig layer: it moves bones after the animators have posed them. Its own
// weight (0..1) is multiplied by its layer's; at 0 it leaves the pose alone. `Bind` runs when
// the rig builder is switched on (constraints that keep offsets take them then, from the pose
// the bones and targets have at that moment); `Solve` runs every frame in the animation phase.

#include "engine/core/Component.h"

namespace engine {

class RigConstraint : public Component {
  public:
    float weight = 1;

    virtual void Bind() {}
    virtual void Solve(float layerWeight) = 0;
};

}  // namespace engine
