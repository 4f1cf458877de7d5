#pragma once
// Builds or completes a two-bone constraint on its own object when first enabled, from the
// bones, target and hint set in the car template: target position and rotation fully
// followed, the hint not used, the target's position offset kept and its rotation offset not.
// The driver's feet are held on the pedals this way; no code of the system calls it.

#include "engine/anim/TwoBoneIKConstraint.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class CreateTwoBoneIK : public engine::Component {
  public:
    engine::Ref<engine::Transform> root, mid, tip, target, hint;
    engine::Ref<engine::TwoBoneIKConstraint> m_Constraint;

    void Start() override;

    // The shared build: `existing`, or a new constraint on `on`'s object, set up as above.
    static engine::TwoBoneIKConstraint* Build(engine::Component* on,
                                              engine::TwoBoneIKConstraint* existing,
                                              engine::Transform* root, engine::Transform* mid,
                                              engine::Transform* tip, engine::Transform* target,
                                              engine::Transform* hint);
};
