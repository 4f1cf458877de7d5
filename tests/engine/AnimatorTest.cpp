// The animator in the frame: plays made in Update show in that frame, normalized times clamp
// or wrap, a pose can be frozen, cross-fades blend over their transition, layers lay their
// weight over the bones of their masks, bones no clip moves go back to rest, and the clip list
// keeps its stored order.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/ExpectNear.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/tween/TransformTweens.h"

using namespace engine;

namespace {

// Runs a function in Update and another in LateUpdate.
struct Hook : Component {
    std::function<void()> update, late;
    void Update() override {
        if (update) update();
    }
    void LateUpdate() override {
        if (late) late();
    }
};

std::shared_ptr<AnimationClip> Slide(const char* name, const char* bone, float length, float to,
                                     bool loop = false) {
    auto c = std::make_shared<AnimationClip>(name, length, loop);
    c->AddPositionKey(bone, 0, {0, 0, 0});
    c->AddPositionKey(bone, length, {to, 0, 0});
    return c;
}

struct AnimatorTest : ::testing::Test {
    Runtime rt;
    GameObject* man = GameObject::Create("Man");
    Transform* hips = GameObject::Create("Hips", man->transform())->transform();
    Transform* arm = GameObject::Create("Arm", hips)->transform();
    Animator* animator = nullptr;

    // One layer "Base" with the states given, the first the default.
    Animator* Make(std::shared_ptr<AnimatorController> c) {
        animator = man->AddComponent<Animator>();
        animator->SetController(std::move(c));
        return animator;
    }
    float HipsX() const { return hips->localPosition().x; }
};

}  // namespace

TEST_F(AnimatorTest, APlayMadeInUpdateShowsInThatFrameAtTheTimeAsked) {
    auto c = std::make_shared<AnimatorController>();
    int base = c->AddLayer("Base");
    c->AddState(base, "Idle", nullptr);
    c->AddState(base, "Walk", Slide("Walk", "Hips", 2, 10));
    Make(c);
    float seenInLate = -1;
    auto* hook = GameObject::Create("hook")->AddComponent<Hook>();
    hook->late = [&] { seenInLate = HipsX(); };
    rt.Step();
    EXPECT_EQ(HipsX(), 0);

    hook->update = [&] {
        animator->Play("Walk", 0, 0.25f);
        hook->update = nullptr;
    };
    rt.Step();
    EXPECT_FLOAT_EQ(seenInLate, 2.5f);
    rt.Step();  // then it plays on at its own pace
    EXPECT_NEAR(HipsX(), 2.6f, 1e-5f);
    EXPECT_NEAR(animator->GetCurrentStateInfo(0).normalizedTime, 0.26f, 1e-5f);
}

TEST_F(AnimatorTest, NormalizedTimesClampUnlessTheClipLoopsAndAPoseCanBeFrozen) {
    auto c = std::make_shared<AnimatorController>();
    int base = c->AddLayer("Base");
    c->AddState(base, "Once", Slide("Once", "Hips", 1, 1));
    c->AddState(base, "Loop", Slide("Loop", "Hips", 1, 1, true));
    Make(c);
    struct Case {
        const char* state;
        float t, x, reported;
    } cases[] = {{"Once", 1.5f, 1, 1},
                 {"Once", -2, 0, 0},
                 {"Loop", 1.25f, 0.25f, 1.25f},
                 {"Loop", -0.25f, 0.75f, -0.25f},
                 {"Once", 1080.0f / 1081, 1080.0f / 1081, 1080.0f / 1081}};
    for (const Case& k : cases) {
        animator->Play(k.state, 0, k.t);
        rt.Step();
        EXPECT_NEAR(HipsX(), k.x, 1e-5f) << k.state << " " << k.t;
        EXPECT_NEAR(animator->GetCurrentStateInfo(0).normalizedTime, k.reported, 1e-5f);
    }
    // Played at the same time every frame, the pose holds; so does speed 0.
    for (int i = 0; i < 5; ++i) {
        animator->Play("Once", 0, 0.4f);
        rt.Step();
        EXPECT_NEAR(HipsX(), 0.4f, 1e-6f);
    }
    animator->SetSpeed(0);
    rt.RunFrames(5);
    EXPECT_NEAR(HipsX(), 0.4f, 1e-6f);
    animator->SetSpeed(1);
    rt.Step();
    EXPECT_NEAR(HipsX(), 0.42f, 1e-5f);
}

TEST_F(AnimatorTest, ACrossFadeBlendsOverItsTransitionFromThePlayingState) {
    auto c = std::make_shared<AnimatorController>();
    int base = c->AddLayer("Base");
    auto left = std::make_shared<AnimationClip>("Left", 1);
    left->AddPositionKey("Hips", 0, {-1, 0, 0});
    auto right = std::make_shared<AnimationClip>("Right", 2);
    right->AddPositionKey("Hips", 0, {1, 0, 0});
    right->AddRotationKey("Arm", 0, Vector3{0, 90, 0});
    c->AddState(base, "Left", left);
    c->AddState(base, "Right", right);
    Make(c);
    rt.Step();
    EXPECT_FLOAT_EQ(HipsX(), -1);

    // 0.1 of the 2 s clip: 0.2 s, ten frames.
    animator->CrossFade("Right", 0.1f, 0);
    for (int frame = 0; frame <= 10; ++frame) {
        rt.Step();
        const float w = frame / 10.0f;
        EXPECT_NEAR(HipsX(), -1 + 2 * w, 1e-4f) << frame;
        EXPECT_NEAR(animator->TransitionWeight(0), w, 1e-4f);
        // A bone only the target moves turns in from its rest by the same share.
        ExpectNear(arm->localRotation() * Vector3::forward(),
                   Quaternion::Euler(0, 90 * w, 0) * Vector3::forward(), 1e-3f);
    }
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_EQ(animator->GetCurrentStateInfo(0).hash, AnimationNameHash("Right"));

    // A fade broken by another starts from the pose shown, without a jump.
    animator->CrossFade("Left", 0.5f, 0);  // 0.5 s
    rt.RunFrames(5);
    const float mid = HipsX();
    animator->CrossFade("Right", 0.1f, 0);
    rt.Step();
    EXPECT_NEAR(HipsX(), mid, 1e-5f);
    rt.RunFrames(10);
    EXPECT_NEAR(HipsX(), 1, 1e-5f);
}

TEST_F(AnimatorTest, LayersLayTheirWeightOverTheBonesOfTheirMask) {
    auto c = std::make_shared<AnimatorController>();
    auto both = std::make_shared<AnimationClip>("Both", 1);
    both->AddPositionKey("Hips", 0, {1, 0, 0});
    both->AddPositionKey("Arm", 0, {1, 0, 0});
    auto armOnly = std::make_shared<AnimationClip>("ArmUp", 1);
    armOnly->AddPositionKey("Arm", 0, {0, 3, 0});
    armOnly->AddPositionKey("Hips", 0, {0, 3, 0});
    c->AddState(c->AddLayer("Base"), "Both", both);
    c->AddState(c->AddLayer("Arm", 0.5f, {"Arm"}), "ArmUp", armOnly);
    Make(c);
    rt.Step();
    ExpectNear(hips->localPosition(), {1, 0, 0});  // the mask keeps the upper layer off
    ExpectNear(arm->localPosition(), {0.5f, 1.5f, 0});
    animator->SetLayerWeight(1, 1);
    rt.Step();
    ExpectNear(arm->localPosition(), {0, 3, 0});
    animator->SetLayerWeight(1, 0);
    rt.Step();
    ExpectNear(arm->localPosition(), {1, 0, 0});
    EXPECT_EQ(animator->GetLayerWeight(1), 0);
}

TEST_F(AnimatorTest, BonesNoClipMovesGoBackToRestEveryFrame) {
    arm->SetLocalPosition({0, 0.3f, 0});
    auto c = std::make_shared<AnimatorController>();
    c->DeclareBones({"Arm"});
    int base = c->AddLayer("Base");
    c->AddState(base, "Empty", nullptr);
    c->AddState(base, "Walk", Slide("Walk", "Hips", 1, 1));
    Make(c);
    rt.Step();
    arm->SetLocalPosition({5, 5, 5});  // as a solver would leave it
    rt.Step();
    ExpectNear(arm->localPosition(), {0, 0.3f, 0});
    EXPECT_EQ(animator->skeleton().size(), 2);
}

TEST_F(AnimatorTest, TheClipListKeepsItsStoredOrderAndStatesAreFoundByName) {
    auto c = std::make_shared<AnimatorController>();
    auto b = Slide("B", "Hips", 1, 1), a = Slide("A", "Hips", 3, 1), b2 = Slide("B", "Hips", 2, 1);
    c->AddClip(b);
    c->AddClip(a);
    c->AddClip(b2);
    c->AddState(c->AddLayer("Base"), "A", a);  // stored already: not listed again
    ASSERT_EQ(c->clips().size(), 3u);
    EXPECT_EQ(c->clips()[0], b);
    EXPECT_EQ(c->clips()[1], a);
    EXPECT_EQ(c->clips()[2], b2);

    LogCapture log;
    Make(c);
    EXPECT_TRUE(animator->HasState(0, AnimationNameHash("A")));
    animator->Play("Nowhere");
    animator->CrossFade("Nowhere", 0.2f);
    EXPECT_EQ(log.CountContaining("no state"), 1);
}

TEST_F(AnimatorTest, AStateCanRunAtTheSpeedOfAFloatParameter) {
    auto c = std::make_shared<AnimatorController>();
    c->AddFloat("pace", 1);
    c->AddBool("seated", true);
    int base = c->AddLayer("Base");
    c->AddState(base, "Walk", Slide("Walk", "Hips", 1, 1, true));
    c->SetSpeedParameter(base, "Walk", "pace");
    Make(c);
    EXPECT_TRUE(animator->GetBool("seated"));
    animator->SetBool("seated", false);
    EXPECT_FALSE(animator->GetBool("seated"));
    EXPECT_EQ(animator->GetFloat("unknown"), 0);
    rt.Step();
    animator->SetFloat("pace", 3);
    rt.Step();
    EXPECT_NEAR(HipsX(), 0.06f, 1e-5f);
}

TEST_F(AnimatorTest, AnimatorsRunAfterTweensAndBeforeLateUpdateAndStopWhenDisabled) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState(c->AddLayer("Base"), "Walk", Slide("Walk", "Hips", 1, 1));
    Make(c);
    // A tween on an animated bone loses to the animator; LateUpdate sees the animator's pose.
    DOLocalMove(hips, {9, 9, 9}, 1);
    float late = -1;
    GameObject::Create("hook")->AddComponent<Hook>()->late = [&] { late = HipsX(); };
    rt.RunFrames(3);
    EXPECT_NEAR(late, 0.04f, 1e-5f);
    EXPECT_EQ(hips->localPosition().y, 0);
    EXPECT_EQ(rt.System<AnimationSystem>().animatorCount(), 1u);
    animator->SetEnabled(false);
    EXPECT_EQ(rt.System<AnimationSystem>().animatorCount(), 0u);
    rt.Step();
    EXPECT_NE(hips->localPosition().y, 0);  // the tween has it now
}
