#pragma once
// One hand's target follower for the animated driver. It sits on the object of that hand's
// two-bone constraint; `form` is the constraint's target, the point the driver's routines move.
// While locked, the follower holds `form` on `target_current` (the grip on the wheel or the
// control the hand rides on) every frame; disabling the component lets a tween move `form`
// instead. The follower acts in the animation phase, after the animators and before the rig
// solves, so a target riding on an animated anchor is where that anchor is in this frame and
// the follower has the last word over a tween still running on `form`.
// It knows nothing of which action moves the hand.

#include "engine/anim/RigTargetFollower.h"
#include "engine/anim/TwoBoneIKConstraint.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class HandAnim : public engine::RigTargetFollower {
  public:
    bool isLock = false;
    engine::Ref<engine::Transform> handBone;
    engine::Ref<engine::TwoBoneIKConstraint> boneIk;
    engine::Ref<engine::Transform> form;
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Transform> target_current;
    bool isTest = false;
    engine::Ref<engine::Transform> IkRoot, IkMid, IkTip, IkTtarget, IkHint;

    // Its own object takes the pose of the hand bone.
    void SetDefaultPos();
    // Builds (or completes) the two-bone constraint on its own object from the Ik fields.
    void Create();

    void Start() override;
    void FollowAnimated() override;
};
