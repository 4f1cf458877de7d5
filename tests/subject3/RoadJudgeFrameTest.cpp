// The road-item judge frame on the real course, with the school-zone judge as its member: the
// speed step follows the car live, an automatic car's drive-off ticks no brake, nothing before
// the listeners counts, a passed item of a full route hears nothing more, a second end is
// refused by the latch, lane readings wait for the tracker's first report, and an item without
// its check area runs without it.

#include <string>

#include "game/frame/EventName.h"
#include "game/frame/EventTriggerExt.h"
#include "game/subject3/Z_Exam_K317.h"
#include "subject3/RoadItemKit.h"

using namespace roaditemtest;

namespace {

constexpr int kItem = 309;
constexpr int kSpeedLine = 3;
constexpr int kBrakeLine = 0;
constexpr int kLookLeftLine = 1;

bool LineTicked(RoadItemRig& rig, int line) {
    return rig.Checklist()->bl_used[static_cast<size_t>(line)];
}

}  // namespace

TEST(RoadJudgeFrame, SpeedStepTicksAndUnticksLiveAndTheAreaJudgesTheLastFrame) {
    RoadItemRig rig(kItem, Mode::Exam, true);
    ScriptedLearner learner(rig);
    RoadJudgeFrame* judge = rig.Judge();
    learner.WaitForDriveOff();
    learner.KeepLane();
    learner.LookLeft();
    learner.LookRight();
    learner.TapBrake();
    learner.TopGear();
    learner.Throttle(1);
    rig.RunUntil([&] { return rig.Car()->speed > 29; }, 10, "fifth gear");
    EXPECT_TRUE(judge->blStep[0][kSpeedLine]);
    EXPECT_TRUE(LineTicked(rig, kSpeedLine));
    EXPECT_LT(rig.Car()->speed, 30);  // the exam's top speed

    learner.ThrottleBeyondExamScale();
    rig.RunUntil([&] { return rig.Car()->speed >= 30; }, 5, "beyond 30");
    rig.rt.Step();
    EXPECT_FALSE(judge->blStep[0][kSpeedLine]);
    EXPECT_FALSE(LineTicked(rig, kSpeedLine));

    learner.ThrottleAtExamScale();
    rig.RunUntil([&] { return rig.Car()->speed < 30; }, 5, "back under 30");
    rig.rt.Step();
    EXPECT_TRUE(judge->blStep[0][kSpeedLine]);
    EXPECT_TRUE(LineTicked(rig, kSpeedLine));
    rig.RunUntil([&] { return rig.ResultShown(); });
    EXPECT_EQ(rig.Score(), "100");
}

TEST(RoadJudgeFrame, NothingBeforeTheListenersCountsAndAnAutomaticDriveOffTicksNoBrake) {
    for (bool isC1 : {true, false}) {
        SCOPED_TRACE(isC1 ? "manual" : "automatic");
        RoadItemRig rig(kItem, Mode::Exam, isC1);
        ScriptedLearner learner(rig);
        RoadJudgeFrame* judge = rig.Judge();
        // During the countdown: a look (the buttons are not shown yet, so through the panel)
        // and a brake.
        rig.HudKeSan()->OnClickBtn_LookAt(true);
        if (isC1)
            EventTriggerExt::TriggerEvent(nullptr, EventKeys::BrakePedal, true);
        else
            learner.BrakeSlider(0.5f);
        learner.WaitForDriveOff();
        EXPECT_FALSE(judge->blStep[0][kLookLeftLine]);
        EXPECT_FALSE(judge->blStep[0][kBrakeLine]);
        EXPECT_FALSE(LineTicked(rig, kBrakeLine));
        EXPECT_GT(rig.Car()->speed, 0);  // driving off

        learner.TapBrake();
        EXPECT_TRUE(judge->blStep[0][kBrakeLine]);
        EXPECT_TRUE(LineTicked(rig, kBrakeLine));
    }
}

TEST(RoadJudgeFrame, AnItemPassedInAFullRouteHandsOverAndIgnoresLaterLooks) {
    // A route that has come as far as the school zone: the sequencer is taken off so that the
    // route's first items do not run, and the item is switched on as it would switch it on.
    RoadItemRig rig(kItem, Mode::Exam,
                    RoadItemRig::Options{true, 1, false, [](RoadItemRig& r) {
                                             r.Info().isAllExam = true;
                                             r.Info().AllExamIndex = r.index;
                                             GameObject* route = r.Controller()->examList[16].get();
                                             Destroy(route->GetComponent<Z_Exam_K317>());
                                         }});
    rig.ExamObject()->SetActive(true);
    RoadJudgeFrame* judge = rig.Judge();
    ASSERT_TRUE(rig.RunUntil([&] { return judge->isCheck; }, 1, "the route's start"));
    EXPECT_EQ(rig.Car()->gears, CarGears::N);  // no gear, no drive-off of its own
    const size_t looks = EventCenter::Instance().ListenerCount("CarLookAt_First");

    ScriptedLearner learner(rig);
    learner.KeepLane();
    learner.LookLeft();
    learner.LookRight();
    learner.TapBrake();
    learner.TopGear();
    learner.Throttle(1);
    rig.RunUntil([&] { return judge->passed(); }, kWatchdog, "the hand-over");
    EXPECT_TRUE(judge->errorStrList.empty());
    EXPECT_EQ(rig.log.Count("GameController_KeMuSan: no Z_Exam_K317 on exam object 16"), 1);
    EXPECT_FALSE(rig.ResultShown());
    EXPECT_FALSE(rig.Frozen());
    EXPECT_FALSE(rig.Ui()->uiPanelKeSanExam->tranTitle->gameObject()->activeSelf());
    EXPECT_EQ(EventCenter::Instance().ListenerCount("CarLookAt_First"), looks - 1);

    // The next item's checklist: a look reaches neither it nor the passed judge.
    judge->blStep[0][kLookLeftLine] = false;
    rig.Checklist()->Clear();
    rig.Checklist()->SetUI({"a", "b", "c"});
    learner.LookLeft();
    EXPECT_FALSE(judge->blStep[0][kLookLeftLine]);
    EXPECT_FALSE(LineTicked(rig, kLookLeftLine));
}

TEST(RoadJudgeFrame, ASecondEndIsRefusedAndTheFirstResultStands) {
    RoadItemRig rig(kItem, Mode::Exam, true);
    ScriptedLearner learner(rig);
    learner.WaitForDriveOff();
    learner.TapBrake();
    learner.TopGear();
    learner.Throttle(1);
    rig.RunUntil([&] { return rig.ResultShown(); });
    const std::string first = rig.Deductions();
    ASSERT_FALSE(first.empty());
    rig.Judge()->EndFalse("late");
    rig.Judge()->EndExam();
    EXPECT_EQ(rig.Deductions(), first);
    EXPECT_EQ(rig.log.Count("item already ended: K309 EndFalse"), 1);
    EXPECT_EQ(rig.log.Count("item already ended: K309 EndExam"), 1);
}

TEST(RoadJudgeFrame, AMissingCheckAreaIsNamedAndTheItemRunsWithoutIt) {
    RoadItemRig rig(
        kItem, Mode::Exam,
        RoadItemRig::Options{true, 1, false, [](RoadItemRig& r) {
                                 Destroy(r.ExamObject()->transform()->Find("Area1")->gameObject());
                             }});
    ScriptedLearner learner(rig);
    learner.WaitForDriveOff();
    EXPECT_EQ(rig.log.Count("K309: no check area Area1"), 1);
    EXPECT_TRUE(rig.Checklist()->gameObject()->activeSelf());
    learner.LookLeft();
    EXPECT_TRUE(LineTicked(rig, kLookLeftLine));
    learner.KeepLane();
    learner.TopGear();
    learner.Throttle(1);
    rig.rt.RunFor(10);  // well past where the area would stand
    EXPECT_FALSE(rig.ResultShown());
    EXPECT_FALSE(rig.Frozen());
}

namespace {

// A judge with one lane step: met while the car is in the `Left` lane.
class LaneJudge : public RoadJudgeFrame {
  public:
    LaneJudge() : RoadJudgeFrame(Make()) {}

  protected:
    void CheckUpdate() override {
        if (const CarPosMsg* lanes = LaneReading())
            SetStep({0, 0}, lanes->carLineType == CarLineType::Left);
    }

  private:
    static Settings Make() {
        Settings s;
        s.item = "Lane";
        s.title = "lane";
        s.stages = {{{"left lane"}, {}}};
        s.errorStr = {"not left"};
        return s;
    }
};

}  // namespace

TEST(RoadJudgeFrame, LaneStepsReadNothingBeforeTheTrackersFirstReport) {
    // K306's object and its start in the `Center` lane.
    RoadItemRig rig(306, Mode::Exam,
                    RoadItemRig::Options{true, 1, false, [](RoadItemRig& r) {
                                             // In place of the item's own judge.
                                             Destroy(r.Judge());
                                             r.ExamObject()->AddComponent<LaneJudge>();
                                         }});
    RoadJudgeFrame* judge = rig.Judge();
    rig.RunUntil([&] { return judge->isCheck; }, 10, "the start");
    CarPosMsg* lanes = rig.Car()->carPosMsg.get();
    ASSERT_TRUE(lanes->currentArea);
    rig.rt.Step();
    EXPECT_FALSE(judge->blStep[0][0]);  // `Center`

    // As before the first report: no area, and the tracker's starting `Left`.
    Ref<Transform> area = lanes->currentArea;
    lanes->currentArea = nullptr;
    lanes->carLineType = CarLineType::Left;
    rig.rt.Step();
    EXPECT_FALSE(judge->blStep[0][0]);

    lanes->currentArea = area;
    lanes->carLineType = CarLineType::Left;
    rig.rt.Step();
    EXPECT_TRUE(judge->blStep[0][0]);
}
