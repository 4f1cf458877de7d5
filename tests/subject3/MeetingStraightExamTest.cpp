// The meeting and straight-line judges on the real course, sat by a scripted learner: a
// correct drive scores 100, each fault gets exactly its text and score at its moment. The
// meeting judge fails at once on a divider with the wheels turned to an unsignalled side and
// no longer hears dividers once passed in a full route; the straight-line judge gives 0 for a
// crossed divider and 90 for a missing look, which ends a full route too.

#include <string>
#include <vector>

#include "game/frame/EventCenter.h"
#include "game/subject3/Z_Exam_K304.h"
#include "subject3/RoadDriveKit.h"

using namespace roaditemtest;

namespace {

const char* const kK304Texts[] = {"会车时，不减速靠右行驶(未在车道内靠右行驶),扣100分",
                                  "会车时，不减速靠右行驶(未在会车开始前踩刹车减速),扣100分",
                                  "会车时，车辆速度超过30km/s,扣100分",
                                  "不使用或错误使用转向灯(向右变道/转向未开启右转向灯),扣100分",
                                  "不使用或错误使用转向灯(向左变道/转向未开启左转向灯),扣100分"};
const std::string kK312Crossed = "方向控制不稳，不能保持车辆直线行驶,扣100分";
const std::string kK312Look = "不适时通过内、外后视镜观察后方交通情况,扣10分";

// The meeting item's eastbound lanes: their centre lines and the dividers, z.
constexpr float kCentreLane = -5.25f, kKeepRight = -5.85f;

std::string Joined(const std::vector<int>& texts) {
    std::string out;
    for (int t : texts)
        out += std::string(kK304Texts[t]) + "\n";
    return out;
}

struct MeetingDrive {
    const char* name;
    bool isC1;
    float lane;  // z of the line the learner keeps to
    bool brake;
    bool reverseIntoArea;
    std::vector<int> texts;
};

}  // namespace

TEST(MeetingExam, EachUnmetLineReportsItsTextAtTheArea) {
    const MeetingDrive drives[] = {
        {"correct", true, kKeepRight, true, false, {}},
        {"correct automatic", false, kKeepRight, true, false, {}},
        {"in the lane's middle", true, kCentreLane, true, false, {0}},
        {"no brake", true, kKeepRight, false, false, {1}},
        {"rolling backwards", false, kKeepRight, true, true, {2}},
        {"nothing", false, kCentreLane, false, true, {0, 1, 2}},
    };
    for (const MeetingDrive& d : drives) {
        SCOPED_TRACE(d.name);
        RoadItemRig rig(304, Mode::Exam, d.isC1);
        RoadDriver driver(rig);
        driver.MoveOff();
        driver.Follow({P(-860, -5.05f), P(-856, d.lane), P(-700, d.lane)});
        if (d.brake) driver.learner.TapBrake();
        if (d.reverseIntoArea) {
            // Settled in its line, the automatic car creeps back into the area behind it.
            ASSERT_TRUE(driver.DriveUntil([](Vector3 p) { return p.x > -851; }, 60, "the line"));
            driver.follower->on = false;
            driver.learner.AreaBehindCar(1, 4);
            driver.learner.Gear(1);
        }
        driver.RunToResult(d.name);
        EXPECT_EQ(rig.Score(), d.texts.empty() ? "100" : "0");
        EXPECT_EQ(rig.Deductions(), Joined(d.texts));
        EXPECT_TRUE(rig.Frozen());
        EXPECT_EQ(rig.log.errors().size(), 0u);
    }
}

TEST(MeetingExam, OnADividerTheWheelsMayTurnOnlyToTheSignalledSide) {
    // The car drifts onto a divider with the wheel straight (which no road rule minds), then
    // turns the wheel while its body is on the line.
    struct Case {
        const char* name;
        int signal;  // -1 left, 0 off, 1 right
        int side;    // the divider's side and the wheel's
        int text;    // -1: no failure
    };
    const Case cases[] = {
        {"right unsignalled", 0, 1, 3},
        {"left unsignalled", 0, -1, 4},
        {"right signalled", 1, 1, -1},
        {"left signalled", -1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoadItemRig rig(304, Mode::Exam, true);
        RoadDriver driver(rig);
        rig.Area(1)->transform()->SetPosition({-700, 0, -5.25f});  // out of the way
        driver.MoveOff();
        if (c.signal != 0) driver.learner.Signal(c.signal);
        CarPosMsg* lanes = rig.Car()->carPosMsg.get();
        driver.Wheel(RoadDriver::kSharp * static_cast<float>(c.side));
        ASSERT_TRUE(
            rig.RunUntil([&] { return driver.HeadingOff(90) * static_cast<float>(c.side) >= 5; },
                         20, "turned in"));
        driver.Wheel(0);
        ASSERT_TRUE(rig.RunUntil([&] { return lanes->isCrimping || rig.ResultShown(); }, 20,
                                 "the divider"));
        EXPECT_FALSE(rig.ResultShown());
        EXPECT_EQ(lanes->lineType, c.side > 0 ? RoadLineType::TweToThere : RoadLineType::OneToTwe);
        driver.Wheel(60.0f * static_cast<float>(c.side));
        rig.rt.RunFor(0.2);
        if (c.text < 0) {
            EXPECT_FALSE(rig.ResultShown());
            continue;
        }
        ASSERT_TRUE(rig.ResultShown());
        EXPECT_EQ(rig.Score(), "0");
        EXPECT_EQ(rig.Deductions(), kK304Texts[c.text]);
        EXPECT_TRUE(rig.Frozen());
        // No top-down picture: the driving screen stays behind the result.
        EXPECT_TRUE(rig.HudKeSan()->gameObject()->activeSelf());
    }
}

TEST(MeetingExam, PassedInAFullRouteItHearsNoLaterDivider) {
    RoadItemRig rig(304, Mode::Exam, InRoute());
    ASSERT_TRUE(StartInRoute(rig));
    RoadDriver driver(rig);
    driver.MoveOffInRoute();
    driver.Follow({P(-860, -5.05f), P(-856, kKeepRight), P(-700, kKeepRight)});
    driver.learner.TapBrake();
    ASSERT_TRUE(driver.DriveUntil([](Vector3 p) { return p.x > -843; }, 30, "past the area"));
    EXPECT_FALSE(rig.ResultShown());
    EXPECT_EQ(EventCenter::Instance().ListenerCount("CarAtRoadLine"), 1u);  // the lane tracker

    // Onto the divider with the wheel straight, then turned on it: nothing judges it now.
    CarPosMsg* lanes = rig.Car()->carPosMsg.get();
    driver.Wheel(-RoadDriver::kSharp);
    ASSERT_TRUE(rig.RunUntil([&] { return driver.HeadingOff(90) <= -5; }, 20, "turned in"));
    driver.Wheel(0);
    ASSERT_TRUE(rig.RunUntil([&] { return lanes->isCrimping; }, 20, "the divider"));
    driver.Wheel(-60);
    rig.rt.RunFor(0.5);
    EXPECT_FALSE(rig.ResultShown());
    EXPECT_FALSE(rig.Frozen());
}

namespace {

struct StraightDrive {
    const char* name;
    bool lookLeft, lookRight, cross;
    const char* score;
    std::string texts;
};

// The straight-line item's southbound lanes: the start lane's line and the one beside it.
constexpr float kStartLine = -5.75f, kInnerLine = -2.25f;

}  // namespace

TEST(StraightLineExam, ADividerCostsEverythingAndAMissingLookTenPoints) {
    const StraightDrive drives[] = {
        {"correct", true, true, false, "100", ""},
        {"no left look", false, true, false, "90", kK312Look + "\n"},
        {"no right look", true, false, false, "90", kK312Look + "\n"},
        {"no look", false, false, false, "90", kK312Look + "\n"},
        {"divider after both looks", true, true, true, "0", kK312Crossed + "\n"},
    };
    for (const StraightDrive& d : drives) {
        SCOPED_TRACE(d.name);
        RoadItemRig rig(312, Mode::Exam, true);
        RoadDriver driver(rig);
        driver.MoveOff();
        driver.Follow({P(kStartLine, 760), P(kStartLine, 755), P(kStartLine, 600)});
        if (d.lookLeft) driver.learner.LookLeft();
        if (d.lookRight) driver.learner.LookRight();
        if (d.cross) {
            driver.learner.Signal(-1);  // the road rules allow the move; the item does not
            driver.Follow(
                {driver.Position(), P(kInnerLine, driver.Position().z - 8), P(kInnerLine, 600)});
        }
        driver.RunToResult(d.name);
        EXPECT_EQ(rig.Score(), d.score);
        EXPECT_EQ(rig.Deductions(), d.texts);
        EXPECT_TRUE(rig.Frozen());
        if (d.cross) {
            EXPECT_GT(driver.Position().z, 742);  // well before "Area1"
        }
    }
}

TEST(StraightLineExam, AMissingLookEndsAFullRouteWithNinety) {
    RoadItemRig rig(312, Mode::Exam, InRoute());
    ASSERT_TRUE(StartInRoute(rig));
    RoadDriver driver(rig);
    driver.MoveOffInRoute();
    driver.Follow({P(kStartLine, 760), P(kStartLine, 600)});
    driver.learner.LookLeft();
    driver.RunToResult();
    EXPECT_EQ(rig.Score(), "90");
    EXPECT_EQ(rig.Deductions(), kK312Look + "\n");
    EXPECT_TRUE(rig.Frozen());
    EXPECT_EQ(rig.log.CountContaining("no full-route sequencer"), 0);
}
