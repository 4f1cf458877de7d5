/*
 * Puts the hand's constraint target on its current grip while locked. Start gets the constraint,
 * built through Create in test mode and otherwise looked up on its own object, and FollowAnimated
 * then copies position and rotation from target_current to form.
 */
#include "game/vehicle/HandAnim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/vehicle/CreateTwoBoneIK.h"

using namespace engine;

void HandAnim::Start() {
    if (isTest)
        Create();
    else
        boneIk = GetComponent<TwoBoneIKConstraint>();
    if (!boneIk) Log::Error("HandAnim on {0}: no two-bone constraint", gameObject()->name());
    target_current = target;
}

void HandAnim::FollowAnimated() {
    if (!isLock) return;
    // If either reference is null, form stays where it is.
    Transform* to = target_current.get();
    Transform* f = form.get();
    if (to && f) f->SetPositionAndRotation(to->position(), to->rotation());
}

void HandAnim::SetDefaultPos() {
    if (Transform* bone = handBone.get())
        transform()->SetPositionAndRotation(bone->position(), bone->rotation());
    else
        Log::Error("HandAnim on {0}: no handBone", gameObject()->name());
}

void HandAnim::Create() {
    boneIk = CreateTwoBoneIK::Build(this, boneIk.get(), IkRoot, IkMid, IkTip, IkTtarget, IkHint);
}
