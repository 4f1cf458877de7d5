// The demonstration frame's turn on the real car: the first lock until the heading passes its
// threshold, the opposite lock until the second, then the tick and the straightened wheel; a
// pause mid-turn freezes the wheel and the heading wait and both resume; the wheel's spring-
// back leaves the scripted lock alone while the blocker shows; a heading that is never reached
// is logged once after 30 s of game time and the wait goes on.

#include <cmath>
#include <string>

#include "game/frame/EventName.h"
#include "game/frame/EventTriggerExt.h"
#include "subject3/RoadItemKit.h"

using namespace roaditemtest;

namespace {

// K307's start on Road A, eastbound (heading 90), with a plain left turn.
constexpr int kItem = 307;

RoadDemoFrame::Settings TestSettings() {
    RoadDemoFrame::Settings s;
    s.item = "Turn";
    s.title = "turn";
    s.steps = {{"turned"}};
    return s;
}

class TurnDemo : public RoadDemoFrame {
  public:
    TurnDemo() : RoadDemoFrame(TestSettings()) {}
    Turn turn{-450, {false, 45}, 180, {false, 10}, 0, true};

  protected:
    engine::Routine PlaySteps() override {
        co_await engine::WaitForSeconds(1);
        co_await TurnWith(turn);
        co_await engine::WaitForSeconds(0.5);
        EndTeacher();
    }
};

class NeverDemo : public RoadDemoFrame {
  public:
    NeverDemo() : RoadDemoFrame(TestSettings()) {}

  protected:
    engine::Routine PlaySteps() override {
        co_await WaitHeading({true, 200});
        EndTeacher();
    }
};

template <typename Demo>
RoadItemRig::Options With(bool springBack = false) {
    return RoadItemRig::Options{true, 1, false, [springBack](RoadItemRig& r) {
                                    // In place of the item's own demonstration.
                                    Destroy(r.Demo());
                                    r.TeacherObject()->AddComponent<Demo>();
                                    r.Hud()->uI_SteeringWheel->isAutoReleased = springBack;
                                }};
}

}  // namespace

TEST(RoadDemoFrame, TurnPassesBothThresholdsInOrderAndStraightensTheWheel) {
    RoadItemRig rig(kItem, Mode::Teacher, With<TurnDemo>(true));
    auto* demo = dynamic_cast<TurnDemo*>(rig.Demo());
    ASSERT_TRUE(demo);
    UI_SteeringWheel* wheel = rig.Hud()->uI_SteeringWheel.get();

    // First lock, held against the spring-back while the blocker shows.
    rig.RunUntil([&] { return demo->headingWait().active; }, 10, "the first lock");
    EXPECT_TRUE(wheel->obj_collision->activeSelf());
    EXPECT_EQ(demo->headingWait().threshold.value, 45);
    EXPECT_GT(demo->CarHeading(), 45);
    rig.rt.RunFor(0.5);
    EXPECT_EQ(wheel->angle, -450);

    // Paused mid-turn: the heading and the wheel stand still; then it goes on.
    EventTriggerExt::TriggerEvent(nullptr, EventKeys::Pause);
    const float frozenHeading = demo->CarHeading();
    rig.rt.RunFrames(50);
    EXPECT_EQ(demo->CarHeading(), frozenHeading);
    EXPECT_EQ(wheel->angle, -450);
    EventTriggerExt::TriggerEvent(nullptr, EventKeys::RePlay);

    rig.RunUntil([&] { return demo->headingWait().threshold.value == 10; }, 30, "the second");
    EXPECT_LE(demo->CarHeading(), 45);
    EXPECT_GT(demo->CarHeading(), 40);  // passed from above, not across the wrap
    rig.rt.RunFor(0.5);
    EXPECT_EQ(wheel->angle, 180);
    rig.RunUntil([&] { return !demo->headingWait().active; }, 30, "the second lock");
    rig.rt.RunFor(0.1);
    EXPECT_EQ(wheel->angle, 0);
    EXPECT_TRUE(rig.Checklist()->bl_used[0]);
    rig.RunUntil([&] { return demo->ended(); }, 5, "the end");
    EXPECT_LT(demo->CarHeading(), 10);
    EXPECT_EQ(rig.log.CountContaining("has not passed"), 0);
}

TEST(RoadDemoFrame, AHeadingNeverReachedIsLoggedOnceAfterThirtySecondsAndStillAwaited) {
    RoadItemRig rig(kItem, Mode::Teacher, With<NeverDemo>());
    RoadDemoFrame* demo = rig.Demo();
    rig.RunUntil([&] { return demo->headingWait().active; }, 10, "the wait");
    rig.rt.RunFor(29.5);
    EXPECT_EQ(rig.log.CountContaining("has not passed"), 0);
    rig.rt.RunFor(1);
    EXPECT_EQ(rig.log.CountContaining("Turn: heading "), 1);
    EXPECT_EQ(rig.log.CountContaining("has not passed >200 after 30 s"), 1);
    rig.rt.RunFor(31);
    EXPECT_EQ(rig.log.CountContaining("has not passed"), 1);
    EXPECT_TRUE(demo->headingWait().active);
    EXPECT_FALSE(demo->ended());
}
