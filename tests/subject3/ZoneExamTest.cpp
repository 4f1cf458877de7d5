// The three zone judges on the real course, sat by the scripted learner in a manual and an
// automatic car: a correct drive scores 100; each missing action reports its text at "Area1",
// both looks missing report the look text twice, and every line unmet lists all four texts in
// order, each followed by a line break. The manual car goes beyond 30 km/h; the automatic one
// (whose D creeps at 3 km/h at most in an exam) rolls back into the area instead.

#include <string>
#include <tuple>
#include <vector>

#include "subject3/RoadItemKit.h"

using namespace roaditemtest;

namespace {

const std::string kBrakeText = "不按规定减速或停车瞭望,扣100分";
const std::string kLookText = "不观察左、右交通情况，转弯通过路口时未观察侧前方交通情况,扣100分";

std::string SpeedText(int item) {
    return item == 310 ? "转弯车辆速度超过30km/s,扣100分" : "行驶车辆速度超过30km/s,扣100分";
}

struct Drive {
    const char* name;
    bool brake, lookLeft, lookRight, speedMet;
    std::vector<int> texts;  // 0 brake, 1 look, 2 speed
};

const Drive kDrives[] = {
    {"correct", true, true, true, true, {}},
    {"no brake", false, true, true, true, {0}},
    {"no left look", true, false, true, true, {1}},
    {"no right look", true, true, false, true, {1}},
    {"no look", true, false, false, true, {1, 1}},
    {"speed", true, true, true, false, {2}},
    {"nothing", false, false, false, false, {0, 1, 1, 2}},
};

// Sits item `item` the way `d` says and returns with the result shown.
void Sit(RoadItemRig& rig, const Drive& d) {
    ScriptedLearner learner(rig);
    learner.WaitForDriveOff();
    learner.KeepLane();
    if (d.lookLeft) learner.LookLeft();
    if (d.lookRight) learner.LookRight();
    if (d.brake) learner.TapBrake();
    if (learner.manual() || d.speedMet) {
        learner.TopGear();
        learner.Throttle(1);
        if (!d.speedMet) learner.ThrottleBeyondExamScale();
    } else {
        // Backwards into the area, moved behind the car.
        learner.AreaBehindCar(1, 4);
        learner.Gear(1);
    }
    rig.RunUntil([&] { return rig.ResultShown(); }, kWatchdog, d.name);
}

class ZoneExam : public ::testing::TestWithParam<std::tuple<int, bool>> {};

}  // namespace

TEST_P(ZoneExam, EachUnmetLineReportsItsTextAtTheArea) {
    const auto [item, isC1] = GetParam();
    const std::string texts[] = {kBrakeText, kLookText, SpeedText(item)};
    for (const Drive& d : kDrives) {
        SCOPED_TRACE(d.name);
        RoadItemRig rig(item, Mode::Exam, isC1);
        Sit(rig, d);
        std::string expected;
        for (int t : d.texts)
            expected += texts[t] + "\n";
        EXPECT_EQ(rig.Score(), d.texts.empty() ? "100" : "0");
        EXPECT_EQ(rig.Deductions(), expected);
        EXPECT_TRUE(rig.Frozen());
        EXPECT_FALSE(rig.Checklist()->gameObject()->activeSelf());
        EXPECT_FALSE(rig.HudKeSan()->gameObject()->activeSelf());
        EXPECT_EQ(rig.log.errors().size(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(ZoneItems, ZoneExam,
                         ::testing::Combine(::testing::Values(309, 310, 314), ::testing::Bool()),
                         [](const auto& info) {
                             return ItemName(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) ? "Manual" : "Automatic");
                         });
