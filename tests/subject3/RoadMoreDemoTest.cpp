// The meeting, straight-line, lane-change, overtaking, intersection, U-turn and pull-over
// demonstrations drive through their items on the real course, in a manual and an automatic
// car, while the item's judge watches: the judge hears every action in time and passes
// before the demonstration ends with "Part_End" and its end panel over frozen play, its last
// checklist all ticked. The U-turn ends on a heading of exactly 180 with the car still
// moving, the pull-over with both right wheels in the 50 cm band; the U-turn's approach is
// cut off when the car reaches its first area early.

#include <string>
#include <tuple>

#include "game/subject3/Z_Teacher_K311.h"
#include "game/subject3/Z_Teacher_K316.h"
#include "subject3/RoadItemKit.h"

using namespace roaditemtest;

namespace {

class RoadMoreDemo : public ::testing::TestWithParam<std::tuple<int, bool>> {};

}  // namespace

TEST_P(RoadMoreDemo, PassesItsJudgeWatchingAndEndsWithItsPanel) {
    const auto [item, isC1] = GetParam();
    RoadItemRig rig(item, Mode::Teacher, isC1);
    RoadJudgeFrame* judge = rig.WatchWithJudge();
    RoadDemoFrame* demo = rig.Demo();
    ASSERT_TRUE(judge && demo);
    bool judgedFirst = false;
    float headingAtStraighten = -1;
    float speedAtStraighten = 0;
    UI_SteeringWheel* wheel = rig.Hud()->uI_SteeringWheel.get();
    rig.RunUntil(
        [&] {
            if (judge->passed() && !demo->ended()) judgedFirst = true;
            // The U-turn: the first frame the wheel is straight again after its full lock.
            if (item == 311 && headingAtStraighten < 0 && judge->stage() == 1 &&
                demo->headingWait().number > 0 && !demo->headingWait().active &&
                wheel->angle == 0) {
                headingAtStraighten = demo->CarHeading();
                speedAtStraighten = rig.Car()->speed;
            }
            return demo->ended() || !judge->errorStrList.empty() || rig.ResultShown();
        },
        kWatchdog, "the demonstration");
    for (const std::string& e : judge->errorStrList)
        ADD_FAILURE() << "judged: " << e;
    EXPECT_FALSE(rig.ResultShown()) << rig.Deductions();
    EXPECT_TRUE(judge->passed());
    EXPECT_TRUE(judgedFirst);

    EXPECT_EQ(rig.log.Count("Part_End"), 1);
    EXPECT_TRUE(rig.TeacherEndShown());
    EXPECT_TRUE(rig.Frozen());
    const std::vector<bool>& ticks = rig.Checklist()->bl_used;
    EXPECT_EQ(ticks, std::vector<bool>(ticks.size(), true));
    if (item == 311) {
        // Written as 180; read back through the rotation's Euler angles.
        EXPECT_NEAR(headingAtStraighten, Z_Teacher_K311::kBackHeading, 1e-3);
        EXPECT_GT(speedAtStraighten, 5);
    }
    if (item == 316) {
        auto* k316 = static_cast<Z_Teacher_K316*>(demo);
        EXPECT_TRUE(k316->In50_F && k316->In50_B);
        EXPECT_TRUE(k316->isViewPart2);
    }
    EXPECT_EQ(rig.log.errors().size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(RoadItems, RoadMoreDemo,
                         ::testing::Combine(::testing::Values(304, 306, 307, 308, 311, 312, 313,
                                                              315, 316),
                                            ::testing::Bool()),
                         [](const auto& info) {
                             return "K" + std::to_string(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) ? "Manual" : "Automatic");
                         });

TEST(UTurnDemo, ReachingItsFirstAreaEarlyCutsTheApproachShort) {
    RoadItemRig rig(311, Mode::Teacher,
                    RoadItemRig::Options{true, 1, false, [](RoadItemRig& r) {
                                             Transform* a =
                                                 r.TeacherObject()->transform()->Find("Area1");
                                             a->SetPosition({5.75f, 0, 772});
                                         }});
    RoadDemoFrame* demo = rig.Demo();
    UI_ExamStep* list = rig.Checklist();
    // Before its signal has been ticked, the approach reaches the area.
    ASSERT_TRUE(
        rig.RunUntil([&] { return rig.Car()->transform()->position().z > 770; }, 40, "the area"));
    rig.rt.RunFor(0.5);
    EXPECT_FALSE(list->bl_used[1]);  // the signal line
    rig.rt.RunFor(0.6);
    // The way-out list is up, its speed line ticked; the approach's ticks never come.
    ASSERT_EQ(list->bl_used.size(), 2u);
    EXPECT_TRUE(list->bl_used[0]);
    rig.rt.RunFor(5);
    EXPECT_EQ(list->bl_used, (std::vector<bool>{true, false}));
    EXPECT_FALSE(demo->ended());
}
