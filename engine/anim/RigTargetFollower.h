#pragma once
// A component that places rig targets in the animation phase, after the animators have posed
// this frame's bones and before the rigs solve: a target that rides on an animated bone is
// then where that bone is now, not where it was a frame ago, and it has the last word over a
// tween still moving the same target. Enabled followers are called; disabled ones are not.
// A subclass that overrides OnEnable or OnDisable calls these.

#include "engine/core/Component.h"

namespace engine {

class RigTargetFollower : public Component {
  public:
    virtual void FollowAnimated() = 0;

    void OnEnable() override;
    void OnDisable() override;

  private:
    bool registered_ = false;
};

}  // namespace engine
