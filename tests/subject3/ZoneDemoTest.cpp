// The zone demonstrations drive through their items on the real course, in a manual and an
// automatic car, while the item's judge watches: the judge hears every action before the car
// reaches "Area1" and passes without a fault, the demonstration ends after the area with
// "Part_End" and its end panel over frozen play, its checklist all ticked, the car still
// driving in its lane. The brake is a tap in both cars: the automatic slider is back at its
// drive-off value at the end. The learner's own touches on the wheel and the pedals reach
// nothing while a demonstration drives.

#include <string>
#include <tuple>

#include "game/frame/EventCenter.h"
#include "game/frame/EventName.h"
#include "subject3/RoadItemKit.h"

using namespace roaditemtest;

namespace {

class ZoneDemo : public ::testing::TestWithParam<std::tuple<int, bool>> {};

// What the wheel and the pedals raise on the bus.
struct ControlSpy : Component {
    int brake = 0, wheel = 0;
    void Listen() {
        EventCenter& bus = EventCenter::Instance();
        bus.AddListener(EventKeys::BrakePedal, this, &ControlSpy::OnBrake);
        bus.AddListener(EventKeys::CarWheelAngle, this, &ControlSpy::OnWheel);
    }
    void OnBrake(bool) { ++brake; }
    void OnWheel(float) { ++wheel; }
};

}  // namespace

TEST_P(ZoneDemo, PassesItsJudgeWatchingAndEndsAfterTheArea) {
    const auto [item, isC1] = GetParam();
    RoadItemRig rig(item, Mode::Teacher, isC1);
    RoadJudgeFrame* judge = rig.WatchWithJudge();
    RoadDemoFrame* demo = rig.Demo();
    ASSERT_TRUE(judge && demo);
    bool judgedFirst = false;
    rig.RunUntil(
        [&] {
            if (judge->passed() && !demo->ended()) judgedFirst = true;
            return demo->ended() || !judge->errorStrList.empty();
        },
        kWatchdog, "the demonstration");
    for (const std::string& e : judge->errorStrList)
        ADD_FAILURE() << "judged: " << e;
    EXPECT_TRUE(judge->passed());
    EXPECT_TRUE(judgedFirst);
    EXPECT_FALSE(rig.ResultShown());

    EXPECT_EQ(rig.log.Count("Part_End"), 1);
    EXPECT_TRUE(rig.TeacherEndShown());
    EXPECT_TRUE(rig.Frozen());
    EXPECT_EQ(rig.Checklist()->bl_used, std::vector<bool>(4, true));
    CarPosMsg* lanes = rig.Car()->carPosMsg.get();
    EXPECT_EQ(lanes->carLineType, CarLineType::Center);
    EXPECT_FALSE(lanes->isCrimping);
    EXPECT_GT(rig.Car()->speed, 5);
    if (!isC1) {
        EXPECT_EQ(rig.Hud()->uI_Power_Auto->stop->value, demo->settings().driveOff);
    }
    EXPECT_EQ(rig.log.errors().size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(ZoneItems, ZoneDemo,
                         ::testing::Combine(::testing::Values(309, 310, 314), ::testing::Bool()),
                         [](const auto& info) {
                             return ItemName(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) ? "Manual" : "Automatic");
                         });

TEST(ZoneDemoClips, AMissingClipIsNamedAndTheDemonstrationRunsWithoutIt) {
    RoadItemRig rig(309, Mode::Teacher, RoadItemRig::Options{true, 1, false, [](RoadItemRig& r) {
                                                                 r.Demo()->clipList.clear();
                                                             }});
    rig.RunUntil([&] { return rig.Demo()->ended(); });
    EXPECT_EQ(rig.log.Count("K309: no voice clip 0"), 1);
    EXPECT_TRUE(rig.TeacherEndShown());
}

TEST(ZoneDemoClips, ClipZeroPlaysAsTheCountdownEnds) {
    RoadItemRig rig(314, Mode::Teacher, true);
    RoadDemoFrame* demo = rig.Demo();
    ASSERT_TRUE(demo->source && !demo->clipList.empty() && demo->clipList[0]);
    rig.rt.RunFor(2.5);
    EXPECT_FALSE(demo->source->isPlaying());
    rig.rt.RunFor(1.0);
    EXPECT_TRUE(demo->source->isPlaying());
    EXPECT_EQ(demo->source->clip(), demo->clipList[0]);
}

TEST(ZoneDemoControls, TheLearnersTouchesReachNeitherWheelNorPedalsWhileItDrives) {
    RoadItemRig rig(309, Mode::Teacher, true);
    // Past the drive-off, in the long wait before the first look: the demonstration itself
    // raises nothing on the wheel or the brake now.
    rig.rt.RunFor(5.5);
    ControlSpy* spy = GameObject::Create("ControlSpy")->AddComponent<ControlSpy>();
    spy->Listen();
    UI_SteeringWheel* wheel = rig.Hud()->uI_SteeringWheel.get();
    const Vector2 rim = DriveSceneRig::Centre(wheel) + Vector2{60, 0};
    rig.input->TouchDown(3, rim);
    for (int i = 1; i <= 10; ++i) {
        rig.input->TouchMove(3, DriveSceneRig::Centre(wheel) + Vector2{60.0f - 6 * i, 6.0f * i});
        rig.rt.Step();
    }
    rig.input->TouchUp(3);
    rig.input->TouchDown(4, DriveSceneRig::Centre(rig.Hud()->uI_Power_Manual->stop.get()));
    rig.rt.RunFor(0.3);
    rig.input->TouchUp(4);
    rig.rt.Step();
    EXPECT_EQ(spy->brake, 0);
    EXPECT_EQ(spy->wheel, 0);
    EXPECT_EQ(wheel->angle, 0);
    EXPECT_FALSE(rig.Demo()->ended());
}
