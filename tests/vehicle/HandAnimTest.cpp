// The hand follower and the two-bone builder: the constraint they build (or take from their
// object), the follower holding its target on the anchor only while locked and enabled, and
// the target put on the hand bone.

#include "engine/ExpectNear.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "game/vehicle/CreateTwoBoneIK.h"
#include "game/vehicle/HandAnim.h"

using namespace engine;

namespace {

// An arm hanging straight down, with the hand 0.6 below the shoulder, and a separate target
// without a parent. Members are initialised in the order declared, so root must stay before mid
// and mid before tip, as each is the parent of the next.
struct Chain {
    Transform* root = GameObject::Create("Shoulder")->transform();
    Transform* mid = GameObject::Create("Elbow", root)->transform();
    Transform* tip = GameObject::Create("Hand", mid)->transform();
    Transform* target = GameObject::Create("Target")->transform();
    Chain() {
        mid->SetLocalPosition({0, -0.3f, 0});
        tip->SetLocalPosition({0, -0.3f, 0});
    }
};

void ExpectBuiltAsTheTemplatesNeed(const TwoBoneIKConstraint* c, const Chain& k) {
    // Checked first because a failure leaves this helper before c is read; ASSERT macros need a
    // function returning void.
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->root.get(), k.root);
    EXPECT_EQ(c->mid.get(), k.mid);
    EXPECT_EQ(c->tip.get(), k.tip);
    EXPECT_EQ(c->target.get(), k.target);
    EXPECT_EQ(c->targetPositionWeight, 1);
    EXPECT_EQ(c->targetRotationWeight, 1);
    EXPECT_EQ(c->hintWeight, 0);
    // The two offsets differ on purpose in what is expected: position keeps its offset to the
    // target, rotation does not.
    EXPECT_TRUE(c->maintainTargetPositionOffset);
    EXPECT_FALSE(c->maintainTargetRotationOffset);
}

}  // namespace

TEST(HandAnimTest, BuildsItsConstraintOrTakesTheOneOnItsObject) {
    Runtime rt;
    Chain k;
    auto* built = GameObject::Create("IK_L")->AddComponent<HandAnim>();
    built->isTest = true;
    built->IkRoot = k.root;
    built->IkMid = k.mid;
    built->IkTip = k.tip;
    built->IkTtarget = k.target;
    // The second case: a constraint is already on the object when the follower joins it, and the
    // follower gets no bones of its own.
    GameObject* other = GameObject::Create("IK_R");
    auto* existing = other->AddComponent<TwoBoneIKConstraint>();
    auto* taken = other->AddComponent<HandAnim>();
    auto* feet = GameObject::Create("IK_Foot")->AddComponent<CreateTwoBoneIK>();
    feet->root = k.root;
    feet->mid = k.mid;
    feet->tip = k.tip;
    feet->target = k.target;
    // The constraints are built or picked up during this frame, so the bones have to be assigned
    // before it.
    rt.Step();
    ExpectBuiltAsTheTemplatesNeed(built->boneIk.get(), k);
    EXPECT_EQ(built->boneIk->gameObject(), built->gameObject());
    // The same pointer shows that the constraint present was used and not replaced by a new one.
    EXPECT_EQ(taken->boneIk.get(), existing);
    ExpectBuiltAsTheTemplatesNeed(feet->m_Constraint.get(), k);
}

TEST(HandAnimTest, HoldsItsTargetOnTheAnchorOnlyWhileLockedAndEnabled) {
    LogCapture log;
    Runtime rt;
    Chain k;
    Transform* anchor = GameObject::Create("Grip")->transform();
    anchor->SetPositionAndRotation({1, 2, 3}, Quaternion::Euler(0, 90, 0));
    auto* follower = GameObject::Create("IK")->AddComponent<HandAnim>();
    follower->form = follower->transform();
    follower->target = anchor;
    follower->handBone = k.tip;
    rt.Step();
    EXPECT_EQ(follower->target_current.get(), anchor);         // taken from `target` at start
    ExpectNear(follower->transform()->position(), {0, 0, 0});  // not locked yet

    // The anchor has not moved since the last frame, so the lock alone accounts for the jump from
    // the origin to {1, 2, 3}.
    follower->isLock = true;
    rt.Step();
    ExpectNear(follower->transform()->position(), {1, 2, 3});
    EXPECT_LT(Quaternion::Angle(follower->transform()->rotation(), anchor->rotation()), 0.01f);

    // isLock stays true here: disabling is enough to leave the follower at {1, 2, 3} while the
    // anchor goes to {4, 5, 6}.
    follower->SetEnabled(false);
    anchor->SetPosition({4, 5, 6});
    rt.Step();
    ExpectNear(follower->transform()->position(), {1, 2, 3});

    // Moving the shoulder puts the hand at {-1, 0.4, 0}, away from both the origin and the old
    // anchor position, so a match can only come from the hand bone. SetDefaultPos works at once,
    // without a frame and with the follower disabled.
    k.root->SetPosition({-1, 1, 0});
    follower->SetDefaultPos();
    ExpectNear(follower->transform()->position(), k.tip->position());
}
