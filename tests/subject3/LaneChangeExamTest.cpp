// The lane-change and overtaking judges on the real course, sat by a scripted learner in a
// manual car: a correct drive scores 100; a missing signal, look or lane reports its text at
// the stage's area; the lane on the other side fails at once; and the overtaking judge fails
// at once on a divider entered towards an unsignalled side. Signals and looks count only in
// their stage, and the way back, once reached, stays ticked.

#include <string>
#include <vector>

#include "subject3/RoadDriveKit.h"

using namespace roaditemtest;

namespace {

const char* const kTexts[] = {
    "不使用或错误使用转向灯,扣100分",
    "变更车道前，未通过内、外后视镜观察并向变更车道方向回头观察后方道路交通情况,扣100分",
    "未能在规定区域内变道成功,扣100分", "不按考试员指令驾驶,扣100分"};

std::string Joined(const std::vector<int>& texts) {
    std::string out;
    for (int t : texts)
        out += std::string(kTexts[t]) + "\n";
    return out;
}

// The lane change's eastbound lanes (z): `Center` where it starts, `Left`, `Right`.
constexpr float kK306Center = -5.25f, kK306Left = -1.75f, kK306Right = -8.75f;

struct LaneChange {
    const char* name;
    int signal;      // before the move: -1 left, 0 none, 1 right
    bool signalOff;  // switched off again at once
    bool look;
    int side;        // the move: -1 to the left lane, 1 to the right one
    bool backAgain;  // back to the start lane, signalled, before the area
    std::vector<int> texts;
};

}  // namespace

TEST(LaneChangeExam, EachMissingStepReportsItsTextAndTheFarLaneFailsAtOnce) {
    // Unsignalled moves cross the divider with the wheel straight, which the road rules allow.
    const LaneChange drives[] = {
        {"correct", -1, false, true, -1, false, {}},
        {"signal on and off", -1, true, true, -1, false, {}},
        {"no signal", 0, false, true, -1, false, {0}},
        {"no look", -1, false, false, -1, false, {1}},
        {"back out of the left lane", -1, false, true, -1, true, {2}},
        {"right lane", 1, false, true, 1, false, {3}},
    };
    for (const LaneChange& d : drives) {
        SCOPED_TRACE(d.name);
        RoadItemRig rig(306, Mode::Exam, true);
        RoadDriver driver(rig);
        driver.MoveOff();
        if (d.signal != 0) driver.learner.Signal(d.signal);
        if (d.signalOff) driver.learner.Signal(0);
        if (d.look) driver.learner.LookLeft();
        const float target = d.side < 0 ? kK306Left : kK306Right;
        ASSERT_TRUE(driver.DriftAcross(d.side, 90, 10, [&](Vector3 p) {
            return d.side < 0 ? p.z > target - 0.8f : p.z < target + 0.8f;
        }));
        if (d.backAgain && !rig.ResultShown()) {
            driver.learner.Signal(1);
            ASSERT_TRUE(driver.DriftAcross(1, 90, 10, [](Vector3 p) { return p.z < -4.6f; }));
        }
        if (!rig.ResultShown()) {
            const float line = d.backAgain ? kK306Center : target;
            driver.Follow({driver.Position(), P(driver.Position().x + 3, line), P(-600, line)});
        }
        driver.RunToResult(d.name);
        EXPECT_EQ(rig.Score(), d.texts.empty() ? "100" : "0");
        EXPECT_EQ(rig.Deductions(), Joined(d.texts));
        if (d.texts == std::vector<int>{3}) {
            EXPECT_LT(driver.Position().x, -670);  // at once, before the area
        }
        EXPECT_TRUE(rig.Frozen());
        EXPECT_EQ(rig.log.errors().size(), 0u);
    }
}

namespace {

// The overtaking's southbound lanes (x): `Center` where it starts, `Left` by the median.
constexpr float kK313Center = -5.75f, kK313Left = -2.25f;
// Where the learner acts, z: out to the left lane, the look back, the way back.
constexpr float kOutAt = 676, kBackAt = 652;

struct Overtake {
    const char* name;
    bool signalLeft, lookLeft, lookRightEarly, lookRight, signalRight, lookRightBack;
    bool out, back, outAgain;
    std::vector<int> texts;
    // The signal of the move switched on where the item does not count it (during the
    // countdown, or in the middle stage), so the road rules see it on and only the item fails.
    bool atOnce = false;
};

}  // namespace

TEST(OvertakingExam, EachStageJudgesItsOwnStepsAtItsArea) {
    const Overtake drives[] = {
        {"correct", true, true, false, true, true, true, true, true, false, {}},
        {"back in the centre lane, out again",
         true,
         true,
         false,
         true,
         true,
         true,
         true,
         true,
         true,
         {}},
        {"no left look", true, false, false, true, true, true, true, true, false, {1}},
        {"stays in its lane", false, true, false, true, true, true, false, false, false, {0, 2}},
        {"unsignalled out", false, true, false, true, true, true, true, true, false, {0}, true},
        {"right look only in stage 0", true, true, true, false, true, true, true, true, false, {1}},
        {"no right look back", true, true, false, true, true, false, true, true, false, {1}},
        {"unsignalled back", true, true, false, true, false, true, true, true, false, {0}, true},
        {"stays out", true, true, false, true, true, true, true, false, false, {2}},
    };
    for (const Overtake& d : drives) {
        SCOPED_TRACE(d.name);
        RoadItemRig rig(313, Mode::Exam, true);
        RoadDriver driver(rig);
        RoadJudgeFrame* judge = rig.Judge();
        // During the countdown the stalk is hidden: switched by the wheel's own operation.
        if (d.atOnce && !d.signalLeft) rig.Hud()->uI_SteeringWheel->OnClickBtn_Light(-1);
        driver.MoveOff();
        if (d.signalLeft) driver.learner.Signal(-1);
        if (d.lookLeft) driver.learner.LookLeft();
        if (d.lookRightEarly) driver.learner.LookRight();
        const float out = d.out ? kK313Left : kK313Center;
        std::vector<Vector3> path{P(kK313Center, 680), P(kK313Center, kOutAt), P(out, kOutAt - 8),
                                  P(out, kBackAt)};
        const float back = d.back ? kK313Center : out;
        path.push_back(P(back, kBackAt - 8));
        if (d.outAgain) {
            path.push_back(P(back, kBackAt - 10));
            path.push_back(P(kK313Left, kBackAt - 17));
        }
        path.push_back(P(path.back().x, 560));
        driver.Follow(path);
        ASSERT_TRUE(
            rig.RunUntil([&] { return judge->stage() == 1 || rig.ResultShown(); }, 60, "stage 1"));
        if (!rig.ResultShown()) {
            rig.rt.RunFor(0.1);
            if (d.lookRight) driver.learner.LookRight();
            if (d.atOnce && !d.signalRight) driver.learner.Signal(1);
            ASSERT_TRUE(rig.RunUntil([&] { return judge->stage() == 2 || rig.ResultShown(); }, 30,
                                     "stage 2"));
        }
        if (!rig.ResultShown()) {
            rig.rt.RunFor(0.1);
            if (d.signalRight) driver.learner.Signal(1);
            if (d.lookRightBack) driver.learner.LookRight();
        }
        driver.RunToResult(d.name);
        EXPECT_EQ(rig.Score(), d.texts.empty() ? "100" : "0");
        EXPECT_EQ(rig.Deductions(), Joined(d.texts));
        if (d.atOnce) {
            EXPECT_FALSE(judge->blStep[static_cast<size_t>(judge->stage())][2]);  // not across
        }
        EXPECT_TRUE(rig.Frozen());
        EXPECT_EQ(rig.log.errors().size(), 0u);
    }
}
