// The U-turn judge on the real course, sat by a scripted learner in a manual car through the
// real junction: a correct U-turn scores 100; each missing approach step reports its text at
// "Area2"; the signal is timed; the lane is decided once, at "Area1"; and after the turn has
// begun, the first area the car enters decides: straight on, the guide islands, the far kerb
// and the northbound lanes each fail with their own text.

#include <cmath>
#include <string>
#include <vector>

#include "game/subject3/Z_Exam_K311.h"
#include "subject3/RoadDriveKit.h"

using namespace roaditemtest;

namespace {

// Sit turns one Drive into a whole run: it builds a fresh rig, sends the car along a path,
// performs or withholds each action, moves an area where the case needs it, and compares score and
// deductions with the expected texts. The first test feeds it twelve cases; the second times the
// signal line on a rig of its own. The Text letters index these strings, so array and enum must
// keep the same order.
const char* const kTexts[] = {
    "转弯车辆速度超过30km/s,扣100分",
    "不使用或错误使用转向灯,扣100分",
    "不按规定减速或停车瞭望,扣100分",
    "不观察左、右交通情况，转弯通过路口时未观察侧前方交通情况,扣100分",
    "车辆偏离正确行驶路线,扣100分",
    "不按交通信号灯、标志、标线或者交通警察指挥信号行驶(闯红灯了),扣100分",
    "不按交通信号灯、标志、标线或者交通警察指挥信号行驶(未按导流线行驶) 扣100分",
    "不按交通信号灯、标志、标线或者交通警察指挥信号行驶(禁止逆行!您将驶入逆行车道!) 扣100分"};
enum Text { A = 0, B, C, D, E, F, G, H };

// The northbound `Left` lane and the U-turn onto the southbound `Center` lane.
constexpr float kUTurnLane = 2.25f, kBackLane = -6.75f;
// The radius is half the gap between the lanes: 2.25 to -6.75 is 9, so an arc of 4.5 ends on the
// back lane.
constexpr float kTurnAt = 795, kRadius = 4.5f;

std::vector<Vector3> UTurn(float lane) {
    std::vector<Vector3> path{P(lane, 759), P(kUTurnLane, 780), P(kUTurnLane, kTurnAt)};
    const Vector3 c = P(kUTurnLane - kRadius, kTurnAt);
    // Thirteen points, 15 degrees apart, run from x 2.25, z 795 over the top at x -2.25, z 799.5
    // to x -6.75, z 795.
    for (int i = 0; i <= 12; ++i) {
        const float a = (90 - 180.0f * static_cast<float>(i) / 12) * Mathf::Deg2Rad;
        path.push_back(P(c.x + kRadius * std::sin(a), c.z + kRadius * std::cos(a)));
    }
    path.push_back(P(kBackLane, 780));
    path.push_back(P(kBackLane, 700));
    return path;
}

// The defaults describe a correct drive, so a case sets only what it does differently; empty texts
// mean a score of 100.
struct Drive {
    const char* name;
    bool signal = true, brake = true, lookLeft = true, lookRightOnly = false;
    bool centreLane = false, straightOn = false, backIntoArea2 = false;
    int areaAfterTurn = 0;  // 6 .. 9: that area moved onto the way back
    std::vector<int> texts;
};

void Sit(const Drive& d) {
    RoadItemRig rig(311, Mode::Exam,
                    RoadItemRig::Options{true, 1, false, [&](RoadItemRig& r) {
                                             if (d.centreLane)
                                                 r.Pose()->SetPosition({5.75f, 0, 759});
                                         }});
    RoadDriver driver(rig);
    auto* judge = static_cast<Z_Exam_K311*>(rig.Judge());
    driver.MoveOff();
    std::vector<Vector3> path = UTurn(d.centreLane ? 5.75f : kUTurnLane);
    if (d.centreLane) path = {P(5.75f, 759), P(5.75f, 900)};
    if (d.straightOn) path = {P(kUTurnLane, 759), P(kUTurnLane, 900)};
    driver.Follow(path);
    if (d.signal) driver.learner.Signal(-1);
    if (d.lookLeft) driver.learner.LookLeft();
    if (d.lookRightOnly) driver.learner.LookRight();
    if (d.brake) driver.learner.TapBrake();
    if (d.backIntoArea2) {
        // The lane must be decided before the car goes back. The follower is then switched off, as
        // its path leads forward, and Area2 is placed 4 behind the car to roll into.
        ASSERT_TRUE(
            rig.RunUntil([&] { return judge->blStep[0][Z_Exam_K311::kLaneLine]; }, 60, "Area1"));
        driver.learner.TapBrake(3);
        driver.follower->on = false;
        driver.AreaAhead(2, -4);
        driver.learner.Gear(5);
    } else if (!d.centreLane) {
        ASSERT_TRUE(driver.StopForRed("J3", "up", [](Vector3 p) { return p.z > 778; }));
    }
    if (d.areaAfterTurn) {
        // Area 5 becoming active is the cue to put the chosen area 3 ahead, where the car meets it
        // first. A result also ends the wait, so a drive that is already over does not run to the
        // limit.
        ASSERT_TRUE(rig.RunUntil(
            [&] { return rig.Area(5)->gameObject()->activeSelf() || rig.ResultShown(); }, 60,
            "the U-turn path"));
        driver.AreaAhead(d.areaAfterTurn, 3);
    }
    driver.RunToResult(d.name);
    // Order counts: {B, C, D} must come out as three lines in just that sequence.
    std::string expected;
    for (int t : d.texts)
        expected += std::string(kTexts[t]) + "\n";
    EXPECT_EQ(rig.Score(), d.texts.empty() ? "100" : "0");
    EXPECT_EQ(rig.Deductions(), expected);
    EXPECT_TRUE(rig.Frozen());
    EXPECT_EQ(rig.log.errors().size(), 0u);
}

}  // namespace

TEST(UTurnExam, EachFaultReportsItsTextWhereItIsJudged) {
    std::vector<Drive> drives(12);
    drives[0].name = "correct";
    drives[1].name = "no signal", drives[1].signal = false, drives[1].texts = {B};
    drives[2].name = "no brake", drives[2].brake = false, drives[2].texts = {C};
    drives[3].name = "right look only", drives[3].lookLeft = false, drives[3].lookRightOnly = true,
    drives[3].texts = {D};
    drives[4].name = "from the centre lane", drives[4].centreLane = true, drives[4].texts = {E};
    drives[5].name = "too fast (rolling back)", drives[5].backIntoArea2 = true,
    drives[5].texts = {A};
    drives[6].name = "straight on", drives[6].straightOn = true, drives[6].texts = {F};
    drives[7].name = "south guide island", drives[7].areaAfterTurn = 6, drives[7].texts = {G};
    drives[8].name = "north guide island", drives[8].areaAfterTurn = 7, drives[8].texts = {G};
    drives[9].name = "past the kerb", drives[9].areaAfterTurn = 8, drives[9].texts = {E};
    drives[10].name = "northbound lanes", drives[10].areaAfterTurn = 9, drives[10].texts = {H};
    drives[11].name = "nothing but the lane", drives[11].signal = false, drives[11].brake = false,
    drives[11].lookLeft = false, drives[11].texts = {B, C, D};
    for (const Drive& d : drives) {
        SCOPED_TRACE(d.name);
        Sit(d);
    }
}

TEST(UTurnExam, TheSignalTicksThreeSecondsOfApproachAfterItFirstWentOn) {
    RoadItemRig rig(311, Mode::Exam, true);
    RoadDriver driver(rig);
    auto* judge = static_cast<Z_Exam_K311*>(rig.Judge());
    driver.MoveOff();
    driver.Follow(UTurn(kUTurnLane));
    const double on = Time::time();
    driver.learner.Signal(-1);
    rig.rt.RunFor(1);
    // The signal goes off after one second, yet the line must still tick, as time counts from when
    // it first went on.
    driver.learner.Signal(0);
    rig.RunUntil([&] { return Time::time() - on >= 2.9; }, 5, "2.9 s");
    EXPECT_FALSE(judge->blStep[0][Z_Exam_K311::kSignalLine]);
    rig.RunUntil([&] { return Time::time() - on >= 3.15; }, 5, "3.15 s");
    EXPECT_TRUE(judge->blStep[0][Z_Exam_K311::kSignalLine]);
    EXPECT_GT(judge->lightTime, Z_Exam_K311::kSignalTime);
}
