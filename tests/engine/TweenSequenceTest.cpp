/*
 * Checks when the steps of a Sequence run, how loops and kills treat them, and what ends a
 * sequence early. Tweens, intervals and callbacks are placed on a timeline, then the test advances
 * the runtime and reads the result. A frame lasts 0.02 s here, so 0.1 s is 5 frames and a callback
 * at 0.5 s lands in frame 25. The tests share a knob that the tweens move or scale and a list of
 * events that callbacks write to.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"

using namespace engine;

namespace {

struct TweenSequenceTest : ::testing::Test {
    Runtime rt;
    Transform* knob = GameObject::Create("knob")->transform();
    std::vector<std::string> events;

    // Returns a callback that notes the name and the frame in which it runs, not the frame in
    // which it was made, as in "cb@25".
    std::function<void()> Mark(std::string what) {
        return [this, what] {
            events.push_back(what + "@" + std::to_string(rt.clock().frameCount()));
        };
    }
};

}  // namespace

TEST_F(TweenSequenceTest, PlacesStepsByAppendJoinInsertIntervalAndCallback) {
    Transform* other = GameObject::Create("other")->transform();
    Sequence s = Sequence::Create();
    s.Append(DOMove(knob, {1, 0, 0}, 0.2f).SetEase(Ease::Linear));         // 0.0 - 0.2
    s.Join(DOScale(knob, 2.0f, 0.4f).SetEase(Ease::Linear));               // 0.0 - 0.4
    // Counts from the end of the longest step so far, the scale tween at 0.4, not from the end of
    // the move.
    s.AppendInterval(0.1f);                                                // to 0.5
    s.AppendCallback(Mark("cb"));                                          // 0.5
    s.Append(DOMove(knob, {1, 3, 0}, 0.2f).SetEase(Ease::Linear));         // 0.5 - 0.7
    s.Insert(0.1f, DOMove(other, {0, 0, 4}, 0.2f).SetEase(Ease::Linear));  // 0.1 - 0.3
    s.OnComplete(Mark("done"));
    rt.RunFrames(5);  // 0.1 s
    EXPECT_NEAR(knob->position().x, 0.5f, 1e-5f);
    EXPECT_NEAR(knob->localScale().x, 1.25f, 1e-5f);
    // The inserted move begins just now, so it still shows its start value.
    EXPECT_EQ(other->position(), Vector3(0, 0, 0));
    rt.RunFrames(10);  // 0.3 s
    EXPECT_EQ(knob->position().x, 1.0f);
    EXPECT_EQ(other->position(), Vector3(0, 0, 4));
    rt.RunFrames(10);  // 0.5 s
    EXPECT_EQ(knob->localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(events, (std::vector<std::string>{"cb@25"}));
    rt.RunFrames(5);  // 0.6 s
    EXPECT_NEAR(knob->position().y, 1.5f, 1e-5f);
    rt.RunFrames(5);  // 0.7 s
    EXPECT_EQ(knob->position(), Vector3(1, 3, 0));
    EXPECT_EQ(events, (std::vector<std::string>{"cb@25", "done@35"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequenceTest, EndlessColourLoopAlternatesAndNeverCompletes) {
    Color c = Color::black();
    auto colourTo = [&](Color to) {
        return Tween::To<Color>([&] { return c; }, [&](Color x) { c = x; }, to, 1.0f)
            .SetEase(Ease::OutQuart);
    };
    int completed = 0;
    Sequence s = Sequence::Create();
    s.Append(colourTo(Color::white()))
        .Append(colourTo(Color::black()))
        .SetLoops(-1)
        .OnComplete([&] { ++completed; });
    rt.RunFor(0.5);
    EXPECT_NEAR(c.r, EaseValue(Ease::OutQuart, 0.5f), 1e-5f);
    rt.RunFor(0.5);
    EXPECT_EQ(c, Color::white());
    rt.RunFor(1.0);
    EXPECT_EQ(c, Color::black());
    // 9 s in all: four periods of 2 s and then one leg, so the colour is white again.
    rt.RunFor(7.0);  // four periods later
    EXPECT_EQ(c, Color::white());
    EXPECT_TRUE(s.IsActive());
    s.Kill();
    rt.RunFor(0.5);
    EXPECT_EQ(c, Color::white());
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenSequenceTest, RestartLoopsReplayFromTheStartAndYoyoLoopsPlayBack) {
    struct Case {
        LoopType type;
        float at15, at20;  // x at 1.5 s and at 2.0 s of a 1 s move from 0 to 1 looped twice
        std::vector<std::string> events;
    } cases[] = {
        {LoopType::Restart, 0.5f, 1.0f, {"mid@25", "mid@75"}},
        {LoopType::Yoyo, 0.5f, 0.0f, {"mid@25", "mid@75"}},
    };
    for (const Case& c : cases) {
        knob->SetPosition({0, 0, 0});
        events.clear();
        Sequence s = Sequence::Create();
        s.Append(DOMove(knob, {1, 0, 0}, 1.0f).SetEase(Ease::Linear));
        // The callback sits at 0.5 s of a 1 s loop, so it runs at 0.5 s and 1.5 s, frames 25 and
        // 75, also when the second loop plays backwards.
        s.InsertCallback(0.5f, Mark("mid")).SetLoops(2, c.type);
        const uint64_t start = rt.clock().frameCount();
        rt.RunFor(1.5);
        EXPECT_NEAR(knob->position().x, c.at15, 1e-5f);
        rt.RunFor(0.5);
        EXPECT_EQ(knob->position().x, c.at20);
        EXPECT_FALSE(s.IsActive());
        // Makes the frame numbers relative to this case: the second one starts at frame 100, so
        // mid@125 becomes mid@25.
        for (auto& e : events)
            e = e.substr(0, 4) + std::to_string(std::stoi(e.substr(4)) - start);
        EXPECT_EQ(events, c.events);
    }
    // A restart puts every tween back to its start, also those that begin later in the loop.
    knob->SetPosition({0, 0, 0});
    Sequence gap = Sequence::Create();
    gap.Insert(0.5f, DOMove(knob, {2, 0, 0}, 0.5f)).SetLoops(2);
    // 0.2 s into the second loop, before its move begins at 0.5 s; without the reset the knob
    // would still stand at x = 2.
    rt.RunFor(1.2);
    EXPECT_EQ(knob->position(), Vector3(0, 0, 0));
}

TEST_F(TweenSequenceTest, KillWithCompletionRunsTheRestAtOnce) {
    int completed = 0;
    Sequence s = Sequence::Create();
    s.Append(DOMove(knob, {1, 0, 0}, 0.2f))
        .AppendCallback(Mark("cb"))
        .Append(DOScale(knob, 3.0f, 0.2f));
    s.OnComplete([&] { ++completed; });
    rt.RunFrames(3);
    // Only 0.06 s have passed, so the callback and the scale tween are still ahead; both are
    // carried out within this call.
    s.Kill(true);
    EXPECT_EQ(knob->position(), Vector3(1, 0, 0));
    EXPECT_EQ(knob->localScale(), Vector3(3, 3, 3));
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(completed, 1);
    rt.RunFrames(20);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(TweenSequenceTest, ItsOwnTweensTakeTurnsButANewTweenOnTheirPropertyKillsIt) {
    // A knob moved node by node: each leg then a wait, 0.4 s in all.
    const Vector3 nodes[] = {{0, 1, 0}, {1, 1, 0}, {1, 2, 0}};
    Sequence path = Sequence::Create();
    for (const Vector3& n : nodes)
        path.Append(DOMove(knob, n, 0.2f / 3).SetEase(Ease::Linear)).AppendInterval(0.2f / 3);
    path.OnComplete(Mark("shifted"));
    // Three parts of 0.2 / 3 s have passed: leg, wait, leg. The legs share a property, yet none of
    // them kills another.
    rt.RunFor(0.2);
    EXPECT_EQ(knob->position(), nodes[1]);
    rt.RunFor(0.2);
    EXPECT_EQ(knob->position(), nodes[2]);
    EXPECT_EQ(events, (std::vector<std::string>{"shifted@20"}));

    Sequence again = Sequence::Create();
    again.Append(DOMove(knob, {5, 5, 5}, 1.0f));
    rt.RunFrames(5);
    // Moving along y alone still claims the knob's position, so it ends the whole sequence once
    // the step runs.
    Tween takeover = DOMoveY(knob, 0.0f, 0.2f);
    rt.Step();
    EXPECT_FALSE(again.IsActive());
    EXPECT_TRUE(takeover.IsActive());
}

TEST_F(TweenSequenceTest, DiesWithAnyOfItsTargetsAndWithItsLinkedObject) {
    GameObject* doomed = GameObject::Create("doomed");
    GameObject* owner = GameObject::Create("owner");
    Sequence a = Sequence::Create();
    // The tween on doomed would begin only after 1 s, yet losing its target ends the sequence
    // during the first move.
    a.Append(DOMove(knob, {1, 0, 0}, 1.0f)).Append(DOMove(doomed->transform(), {1, 0, 0}, 1.0f));
    Sequence b = Sequence::Create();
    b.AppendInterval(1.0f).AppendCallback(Mark("late"));
    // An interval and a callback have no target of their own, so this link is what ties b to an
    // object.
    b.SetTarget(owner);
    rt.RunFrames(3);
    Destroy(doomed);
    Destroy(owner);
    rt.RunFor(2.0);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    EXPECT_TRUE(events.empty());
    EXPECT_LT(knob->position().x, 1.0f);
}

TEST_F(TweenSequenceTest, TakesOnlyFreshTweens) {
    LogCapture cap;
    Tween started = DOMove(knob, {1, 0, 0}, 1.0f);
    rt.Step();
    Sequence s = Sequence::Create();
    s.Append(started);
    // A sequence is refused as a step too, even before it has run.
    Sequence inner = Sequence::Create();
    inner.AppendInterval(0.1f);
    s.Append(inner);
    EXPECT_EQ(cap.CountContaining("Only a fresh tween can be put into a sequence"), 2);
    rt.Step();
    EXPECT_TRUE(started.IsActive());
    EXPECT_FALSE(s.IsActive());  // nothing in it: over at once
    s.AppendInterval(1.0f);      // ignored, it has ended
}
