/*
 * Checks the ease curves, and single tweens from their first frame to their last: duration, delay,
 * loops, time scale, kills and replacement. A tween takes its start value from a getter or a
 * transform and writes new values back as frames pass, so the tests create one, step the runtime
 * and compare what was written. With frames of 0.02 s a 0.2 s tween takes 10 frames. Handles may
 * outlive their tween, and calls on an ended one have no effect. A tween ends early when it is
 * killed, when its target is destroyed or when a newer one claims the same property of the same
 * target.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

using namespace engine;

namespace {

struct TweenTest : ::testing::Test {
    Runtime rt;
    Transform* t = GameObject::Create("knob")->transform();
    float value = 0;

    // Each tween made here writes to the same member, value, starts from what it holds at that
    // time and runs linearly, so expected figures can be worked out by plain proportion.
    Tween FloatTo(float to, float seconds) {
        return Tween::To<float>([this] { return value; }, [this](float v) { value = v; }, to,
                                seconds)
            .SetEase(Ease::Linear);
    }
};

// Kept by hand: a new Ease has to be added here, or the loop over the list will not test it.
const Ease kAllEases[] = {
    Ease::Linear,      Ease::InSine,    Ease::OutSine,    Ease::InOutSine,  Ease::InQuad,
    Ease::OutQuad,     Ease::InOutQuad, Ease::InCubic,    Ease::OutCubic,   Ease::InOutCubic,
    Ease::InQuart,     Ease::OutQuart,  Ease::InOutQuart, Ease::InQuint,    Ease::OutQuint,
    Ease::InOutQuint,  Ease::InExpo,    Ease::OutExpo,    Ease::InOutExpo,  Ease::InCirc,
    Ease::OutCirc,     Ease::InOutCirc, Ease::InElastic,  Ease::OutElastic, Ease::InOutElastic,
    Ease::InBack,      Ease::OutBack,   Ease::InOutBack,  Ease::InBounce,   Ease::OutBounce,
    Ease::InOutBounce,
};

}  // namespace

TEST(EaseTest, EveryEaseStartsAtZeroEndsAtOneAndInOutMeetsHalfway) {
    for (Ease e : kAllEases) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_EQ(EaseValue(e, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(e, 1.0f), 1.0f);
        // No jump at the ends hides behind the exact end values.
        EXPECT_NEAR(EaseValue(e, 1e-4f), 0.0f, 0.02f);
        // Circular curves are steep at one end: sqrt(1 - t * t) is still about 0.014 at this t, so
        // a much tighter tolerance would reject them.
        EXPECT_NEAR(EaseValue(e, 1 - 1e-4f), 1.0f, 0.02f);
    }
    for (Ease e : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart,
                   Ease::InOutQuint, Ease::InOutExpo, Ease::InOutCirc, Ease::InOutElastic,
                   Ease::InOutBack, Ease::InOutBounce}) {
        EXPECT_NEAR(EaseValue(e, 0.5f), 0.5f, 1e-5f) << static_cast<int>(e);
    }
}

TEST(EaseTest, KnownPointsAndOvershoot) {
    // Expected values follow from the usual formulas, such as 1 - 0.5^4 = 0.9375 for OutQuart, 1 -
    // cos 45 degrees for InSine and 2^-5 for InExpo.
    struct Case {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutQuart, 0.5f, 0.9375f},    {Ease::InSine, 0.5f, 0.29289f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InExpo, 0.5f, 0.03125f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease);
    // The Back curves leave the range 0 to 1 on the way, so a tweened value can pass its target or
    // first move away from it.
    EXPECT_GT(EaseValue(Ease::OutBack, 0.8f), 1.0f);
    EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.0f);
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

TEST_F(TweenTest, EndsExactlyAfterItsDurationWithTheDefaultEase) {
    t->SetLocalScale({1, 1, 1});
    int completed = 0;
    Tween tw = DOScaleY(t, 0.6f, 0.2f).OnComplete([&] { ++completed; });
    rt.RunFrames(5);
    // Half the time at OutQuad gives 0.75, so y is 1 - 0.4 * 0.75 = 0.7.
    EXPECT_NEAR(t->localScale().y, 1.0f - 0.4f * EaseValue(kDefaultEase, 0.5f), 1e-6f);
    EXPECT_EQ(t->localScale().x, 1.0f);
    rt.RunFrames(4);
    EXPECT_TRUE(tw.IsActive());
    rt.Step();
    EXPECT_EQ(t->localScale().y, 0.6f);
    EXPECT_FALSE(tw.IsActive());
    rt.RunFrames(3);
    EXPECT_EQ(completed, 1);
}

namespace {
// Starts a tween from Update and records what LateUpdate sees in each frame.
class Presser : public Component {
  public:
    // One entry per frame. The list is empty only until the first LateUpdate, which keeps Update
    // from starting the tween twice.
    std::vector<float> seen;
    std::vector<bool> active;
    Tween tween;
    void Update() override {
        if (seen.empty()) tween = DOScaleY(transform(), 0.5f, 0.1f).SetEase(Ease::Linear);
    }
    void LateUpdate() override {
        seen.push_back(transform()->localScale().y);
        active.push_back(tween.IsActive());
    }
};
}  // namespace

TEST_F(TweenTest, ATweenMadeDuringAFrameStartsInThatFrameAtItsStartValue) {
    auto* p = GameObject::Create("pedal")->AddComponent<Presser>();
    rt.RunFrames(7);
    // Made in frame 1: start value in frame 1, end value 0.1 s later in frame 6.
    const float expected[] = {1.0f, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.5f};
    ASSERT_EQ(p->seen.size(), 7u);
    for (int i = 0; i < 7; ++i)
        EXPECT_NEAR(p->seen[i], expected[i], 1e-6f) << i;
    EXPECT_EQ(p->seen[5], 0.5f);
    EXPECT_EQ(p->active, (std::vector<bool>{true, true, true, true, true, false, false}));
}

TEST_F(TweenTest, DelayAndLoops) {
    struct Case {
        const char* name;
        float delay;
        int loops;
        LoopType type;
        std::vector<std::pair<float, float>> samples;  // seconds after creation, value
        bool activeAtEnd;
    } cases[] = {
        {"once", 0, 1, LoopType::Restart, {{0.5f, 5}, {1.0f, 10}}, false},
        {"delay", 0.5f, 1, LoopType::Restart, {{0.4f, 0}, {1.0f, 5}, {1.5f, 10}}, false},
        {"restart", 0, 2, LoopType::Restart, {{1.0f, 10}, {1.5f, 5}, {2.0f, 10}}, false},
        {"yoyo", 0, 2, LoopType::Yoyo, {{1.0f, 10}, {1.5f, 5}, {2.0f, 0}}, false},
        {"endless yoyo",
         0,
         -1,
         LoopType::Yoyo,
         {{2.5f, 5}, {3.0f, 10}, {9.0f, 10}, {10.0f, 0}},
         true},
        {"endless restart", 0.2f, -1, LoopType::Restart, {{0.2f, 0}, {1.2f, 10}, {1.7f, 5}}, true},
    };
    // All the cases animate value from 0 to 10 in 1 s. The end of a loop shows its end value, 10
    // at 1.0 s, not the start of the next. A delay counts once, not per loop: with 0.2 s the
    // endless restart is at 5 after 1.7 s.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        value = 0;
        Tween tw = FloatTo(10, 1).SetDelay(c.delay).SetLoops(c.loops, c.type);
        float at = 0;
        for (auto [when, expected] : c.samples) {
            // Sample times count from creation, so only the difference to the previous one is run.
            rt.RunFor(when - at);
            at = when;
            EXPECT_NEAR(value, expected, 1e-4f) << "at " << when;
        }
        EXPECT_EQ(tw.IsActive(), c.activeAtEnd);
        // Ends the endless cases, which would otherwise go on writing to value during the next
        // case.
        tw.Kill();
        rt.Step();
    }
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensButNotRealTimeOnes) {
    float real = 0;
    Tween scaled = FloatTo(1, 0.5f);
    Tween unscaled = Tween::To<float>([&] { return real; }, [&](float v) { real = v; }, 1, 0.5f)
                         .SetEase(Ease::Linear)
                         .SetUnscaled();
    rt.RunFrames(5);
    EXPECT_NEAR(value, 0.2f, 1e-6f);
    Time::SetTimeScale(0);
    // A whole second of real time passes, enough for the unscaled tween, while the scaled one
    // stays at 0.1 s of its 0.5 s.
    rt.RunFor(1.0);
    EXPECT_NEAR(value, 0.2f, 1e-6f);
    EXPECT_TRUE(scaled.IsActive());
    EXPECT_EQ(real, 1.0f);
    EXPECT_FALSE(unscaled.IsActive());
    Time::SetTimeScale(1);
    rt.RunFor(0.4);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, KillStopsWhereItStandsOrCompletes) {
    int completed = 0;
    Tween a = FloatTo(1, 1).OnComplete([&] { ++completed; });
    rt.RunFrames(10);
    a.Kill();
    rt.RunFrames(5);
    EXPECT_NEAR(value, 0.2f, 1e-6f);
    EXPECT_FALSE(a.IsActive());
    EXPECT_EQ(completed, 0);

    Tween b = FloatTo(3, 1).OnComplete([&] { ++completed; });
    rt.RunFrames(2);
    b.Kill(true);
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(completed, 1);
    b.Kill(true);  // ended handles stay harmless
    // Neither setter brings the ended tween back to life, so completed stays at 1.
    b.SetEase(Ease::InQuad).SetLoops(3);
    rt.Step();
    EXPECT_EQ(completed, 1);

    // An endless tween completes to the end of the loop it is in: a backward leg ends at the start.
    Tween c = FloatTo(5, 1).SetLoops(-1, LoopType::Yoyo);
    rt.RunFor(1.5);
    EXPECT_NEAR(value, 4.0f, 1e-5f);
    c.Kill(true);
    EXPECT_EQ(value, 3.0f);
}

TEST(TweenHandleTest, OutlivesItsTweenAndItsRuntime) {
    Tween kept;
    {
        Runtime rt;
        float v = 0;
        kept = Tween::To<float>([&] { return v; }, [&](float x) { v = x; }, 1, 0.1f);
        rt.RunFrames(10);
        EXPECT_FALSE(kept.IsActive());
        EXPECT_EQ(v, 1.0f);
        // Still running when the block ends, so the runtime goes away before the tween is over.
        kept = Tween::To<float>([&] { return v; }, [&](float x) { v = x; }, 2, 10.0f);
        rt.Step();
    }
    EXPECT_FALSE(kept.IsActive());
    // The setter's reference to v is no longer valid here, so completing must not call it.
    kept.Kill(true);
    kept.OnComplete([] {}).SetDelay(1);
}

TEST_F(TweenTest, ANewTweenOnTheSameTargetAndPropertyReplacesTheRunningOne) {
    Transform* other = GameObject::Create("other")->transform();
    int completedFirst = 0;
    Tween press = DOScaleY(t, 0.6f, 0.2f).OnComplete([&] { ++completedFirst; });
    Tween move = DOMove(t, {0, 0, 5}, 0.2f);
    Tween elsewhere = DOScaleY(other, 0.6f, 0.2f);
    rt.RunFrames(6);
    // After 6 of 10 frames OutQuad stands at 0.84, so y is about 0.664.
    const float pressed = t->localScale().y;
    ASSERT_LT(pressed, 0.9f);
    Tween release = DOScaleY(t, 1.0f, 0.2f).SetEase(Ease::Linear);
    rt.Step();
    EXPECT_FALSE(press.IsActive());
    EXPECT_TRUE(move.IsActive());
    EXPECT_TRUE(elsewhere.IsActive());
    // The newcomer starts where the old one stood.
    EXPECT_NEAR(t->localScale().y, pressed + (1.0f - pressed) * 0.1f, 1e-6f);
    rt.RunFrames(9);
    EXPECT_EQ(t->localScale().y, 1.0f);
    // Being replaced is not completion: the callback of the first tween never runs.
    EXPECT_EQ(completedFirst, 0);

    // Whole-vector and single-axis shortcuts, world and local variants, share a property;
    // of two started in one frame the later wins.
    Tween whole = DOScale(t, 2.0f, 0.2f);
    Tween axis = DOScaleY(t, 3.0f, 0.2f);
    Tween local = DOLocalMove(t, {1, 2, 3}, 0.2f);
    rt.Step();
    EXPECT_FALSE(whole.IsActive());
    EXPECT_TRUE(axis.IsActive());
    EXPECT_FALSE(move.IsActive());
    EXPECT_TRUE(local.IsActive());
}

TEST_F(TweenTest, DiesWithItsTargetWithoutTouchingIt) {
    GameObject* go = GameObject::Create("doomed");
    int updates = 0, completed = 0;
    Tween tw = DOMove(go->transform(), {0, 5, 0}, 1).OnUpdate([&] { ++updates; }).OnComplete([&] {
        ++completed;
    });
    float v = 0;
    Tween linked = Tween::To<float>([&] { return v; }, [&](float x) { v = x; }, 1, 1, go);
    rt.RunFrames(3);
    Destroy(go);
    rt.Step();  // destroyed at the end of this frame
    // Taken after the frame that destroys the object, so any later update would show up as a
    // difference.
    const int seen = updates;
    rt.RunFrames(3);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_FALSE(linked.IsActive());
    EXPECT_EQ(updates, seen);
    EXPECT_EQ(completed, 0);
    tw.Kill(true);  // completing a tween whose target is gone does nothing
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(rt.System<TweenSystem>().activeCount(), 0u);
}

TEST_F(TweenTest, RotationGoesTheShortestWayAndEndsOnTheEulerTarget) {
    t->SetLocalEulerAngles({0, 350, 0});
    DOLocalRotate(t, {0, 10, 0}, 0.8f).SetEase(Ease::Linear);
    rt.RunFrames(20);
    // Halfway through the 20 degrees by way of 0; the long way round would stand at 180.
    // DeltaAngle treats 359.999 and 0.001 alike as near 0.
    EXPECT_NEAR(Mathf::DeltaAngle(0, t->localEulerAngles().y), 0.0f, 1e-3f);
    rt.RunFrames(20);
    EXPECT_NEAR(t->localEulerAngles().y, 10.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(t->localRotation(), Quaternion::Euler(0, 10, 0)), 0.0f, 1e-2f);

    Transform* child = GameObject::Create("cam", t)->transform();
    DORotate(child, {0, -90, 0}, 0.4f);
    rt.RunFor(0.4);
    // The rotation is given in world space, though the parent is turned by 10 degrees, and -90
    // reads back as 270.
    EXPECT_NEAR(child->eulerAngles().y, 270.0f, 1e-3f);
}

TEST_F(TweenTest, GenericTweensOfEachValueType) {
    Vector2 v2;
    Vector3 v3;
    Color c = Color::black();
    Quaternion q;
    Tween::To<Vector2>([&] { return v2; }, [&](Vector2 x) { v2 = x; }, {1, 2}, 0.1f);
    Tween::To<Vector3>([&] { return v3; }, [&](Vector3 x) { v3 = x; }, {1, 2, 3}, 0.1f);
    Tween::To<Color>([&] { return c; }, [&](Color x) { c = x; }, {1, 0.5f, 0.25f, 0}, 0.1f);
    Tween::To<Quaternion>([&] { return q; }, [&](Quaternion x) { q = x; },
                          Quaternion::Euler(0, 90, 0), 0.1f);
    // 0.1 s is 5 frames; after that the values must equal the targets exactly, the quaternion
    // included.
    rt.RunFrames(6);
    EXPECT_EQ(v2, Vector2(1, 2));
    EXPECT_EQ(v3, Vector3(1, 2, 3));
    EXPECT_EQ(c, Color(1, 0.5f, 0.25f, 0));
    EXPECT_EQ(q, Quaternion::Euler(0, 90, 0));
}
