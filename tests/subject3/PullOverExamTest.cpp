// The pull-over judge on the real course, sat by a scripted learner: signal, look, both right
// wheels into the 50 cm kerb band, signal off, brake, neutral (or park) scores 100 in a
// manual and an automatic car; a missing signal or look reports its text when the lever
// reaches neutral, as does a right wheel outside the band then; a car that never stops fails
// at "Area1" as one that did not stop in time, and so does the `Left` lane at once. The
// automatic brake counts only fully down, and a gear that is neither neutral nor park ends
// nothing. In a full route the pull-over shows the route's result itself.

#include <string>

#include "game/frame/ItemTexts.h"
#include "game/subject3/Z_Exam_K316.h"
#include "subject3/RoadDriveKit.h"

using namespace roaditemtest;

namespace {

const std::string kSignal = "不使用或错误使用转向灯,扣100分";
const std::string kLook =
    "停车前，不通过内、外后视镜观察后方和右侧交通情况并回头观察确认安全,扣100分";
const std::string kNotStopped = "发出靠边停车指令后，未能在规定的距离内停车扣100分";
const std::string kFar = "停车后，车身距离道路右侧边缘线或者人行道边缘线超出50cm,扣100分";

// The westbound lanes (z): the start lane and the kerb line the learner keeps to, where both
// right wheels are inside the 50 cm band (not the 30 cm one) and the body clear of the edge.
constexpr float kStartLane = 5.25f, kKerbLine = 9.35f;

struct PullOver {
    const char* name;
    bool isC1 = true, signal = true, look = true, stop = true, driftOut = false;
    std::string texts = {};
};

// Signal and look, to the kerb line: returns once part 1 has begun (or the item ended).
void ToTheKerb(RoadItemRig& rig, RoadDriver& driver, const PullOver& d) {
    driver.MoveOff();
    if (d.signal) driver.learner.Signal(1);
    if (d.look) driver.learner.LookRight();
    if (d.signal) {
        driver.Follow(
            {P(-90, kStartLane), P(-100, kStartLane), P(-118, kKerbLine), P(-400, kKerbLine)});
    } else {
        // Unsignalled, across the divider with the wheel straight, which the road rules allow.
        ASSERT_TRUE(driver.DriftAcross(1, 270, 10, [](Vector3 p) { return p.z > 8.3f; }));
        driver.Follow(
            {driver.Position(), P(driver.Position().x - 8, kKerbLine), P(-400, kKerbLine)});
    }
    auto* judge = static_cast<Z_Exam_K316*>(rig.Judge());
    ASSERT_TRUE(rig.RunUntil([&] { return judge->partIndex == 1 || rig.ResultShown(); }, 100,
                             "the kerb band"));
}

// Signal off and a full stop on the brake, then neutral or park, the brake held meanwhile.
void StopAndPark(RoadItemRig& rig, RoadDriver& driver) {
    driver.learner.Signal(0);
    if (driver.learner.manual()) {
        rig.input->TouchDown(4, DriveSceneRig::Centre(rig.Hud()->uI_Power_Manual->stop.get()));
        rig.rt.RunFor(3);
        driver.learner.Gear(6);
    } else {
        driver.learner.BrakeSlider(0);
        rig.rt.RunFor(3);
        driver.learner.Gear(0);
    }
}

}  // namespace

TEST(PullOverExam, StoppedAtTheKerbInNeutralItJudgesSignalLookAndBand) {
    const PullOver drives[] = {
        {"correct"},
        {"correct automatic", false},
        {"no signal", true, false, true, true, false, kSignal + "\n"},
        {"no look", true, true, false, true, false, kLook + "\n"},
        {"drifted out of the band", true, true, true, true, true, kFar + "\n"},
        {"never stopped", true, true, true, false, false, kNotStopped + "\n"},
        {"never stopped, no signal or look", true, false, false, false, false,
         kSignal + "\n" + kLook + "\n" + kNotStopped + "\n"},
    };
    for (const PullOver& d : drives) {
        SCOPED_TRACE(d.name);
        RoadItemRig rig(316, Mode::Exam, d.isC1);
        RoadDriver driver(rig);
        ToTheKerb(rig, driver, d);
        if (d.driftOut) {
            driver.Follow({driver.Position(), P(driver.Position().x - 6, kKerbLine - 0.6f),
                           P(-400, kKerbLine - 0.6f)});
            auto* judge = static_cast<Z_Exam_K316*>(rig.Judge());
            ASSERT_TRUE(rig.RunUntil([&] { return !judge->In50_F || !judge->In50_B; }, 20,
                                     "out of the band"));
            EXPECT_FALSE(judge->blStep[1][Z_Exam_K316::kInBandLine]);
        }
        if (d.stop) StopAndPark(rig, driver);
        driver.RunToResult(d.name);
        EXPECT_EQ(rig.Score(), d.texts.empty() ? "100" : "0");
        EXPECT_EQ(rig.Deductions(), d.texts);
        EXPECT_TRUE(rig.Frozen());
        EXPECT_EQ(rig.log.errors().size(), 0u);
    }
}

TEST(PullOverExam, TheLeftLaneFailsAtOnce) {
    RoadItemRig rig(316, Mode::Exam, true);
    RoadDriver driver(rig);
    driver.MoveOff();
    driver.learner.Signal(-1);
    driver.Follow({P(-90, kStartLane), P(-100, kStartLane), P(-110, 1.75f), P(-400, 1.75f)});
    driver.RunToResult();
    EXPECT_EQ(rig.Deductions(), kNotStopped + "\n");
    EXPECT_GT(driver.Position().x, -150);  // long before "Area1"
}

TEST(PullOverExam, AHalfPressedSliderAndOtherGearsEndNothing) {
    RoadItemRig rig(316, Mode::Exam, false);
    RoadDriver driver(rig);
    auto* judge = static_cast<Z_Exam_K316*>(rig.Judge());
    ToTheKerb(rig, driver, PullOver{"automatic"});
    driver.learner.Signal(0);
    driver.learner.BrakeSlider(0.1f);
    rig.rt.RunFor(1);
    EXPECT_EQ(judge->partIndex, 1);
    driver.learner.BrakeSlider(0);
    rig.rt.RunFor(3);
    ASSERT_EQ(judge->partIndex, 2);
    EXPECT_EQ(rig.Checklist()->bl_used, (std::vector<bool>{true, true, true, false}));
    driver.learner.Gear(1);  // R
    rig.rt.RunFor(0.5);
    driver.learner.Gear(3);  // D
    rig.rt.RunFor(0.5);
    EXPECT_FALSE(rig.ResultShown());
    driver.learner.BrakeSlider(0);
    driver.learner.Gear(0);  // P
    driver.RunToResult();
    EXPECT_EQ(rig.Score(), "100");
}

TEST(PullOverExam, InAFullRouteItShowsTheRoutesResult) {
    RoadItemRig rig(316, Mode::Exam, InRoute());
    ASSERT_TRUE(StartInRoute(rig));
    RoadJudgeFrame* judge = rig.Judge();
    RoadDriver driver(rig);
    driver.MoveOffInRoute();
    driver.learner.Signal(1);
    driver.learner.LookRight();
    driver.Follow(
        {P(-90, kStartLane), P(-100, kStartLane), P(-118, kKerbLine), P(-400, kKerbLine)});
    auto* k316 = static_cast<Z_Exam_K316*>(judge);
    ASSERT_TRUE(rig.RunUntil([&] { return k316->partIndex == 1; }, 60, "the kerb band"));
    StopAndPark(rig, driver);
    driver.RunToResult();
    EXPECT_EQ(rig.Score(), "100");
    // The result names the pull-over: its text slot, 14.
    EXPECT_EQ(rig.Result()->text_yaoqiu->text(), std::string(BuiltInTexts::keSan[14].yaoqiu));
    EXPECT_EQ(rig.log.CountContaining("no full-route sequencer"), 0);
}
