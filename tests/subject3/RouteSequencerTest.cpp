// The full-route sequencer on the real Subject 3 scene: the first item switched on, a hand-over
// that switches the passed item off and the next one on in the same call with its checklist a
// physics step later, the last item that no hand-over passes, a fault that ends the route at
// its item, and a restart that goes back to the first item at its start pose.

#include "game/subject3/RoadJudgeFrame.h"
#include "game/subject3/Z_Exam_K317.h"
#include "subject3/KeSanQuizKit.h"

using namespace kesanquiztest;

namespace {

// The school zone and the bus stop, as exam-list indices.
constexpr int kK309 = 8, kK310 = 9;
const std::string kK310Title = "前方通过公交车站";

struct Route : ::testing::Test, KeSanItemRig {
    Z_Exam_K317* Sequencer() { return C()->examList[16]->GetComponent<Z_Exam_K317>(); }
};

}  // namespace

TEST_F(Route, HandsOverInTheSameCallAndNeverPastTheLastItem) {
    StartItem(Mode::Exam, kRouteStart, true, true);
    ASSERT_NE(Sequencer(), nullptr);
    EXPECT_EQ(Active(C()->examList), [&] {
        std::vector<bool> on = Only(C()->examList.size(), kRouteStart);
        on[16] = true;
        return on;
    }());

    Sequencer()->NextPart();
    EXPECT_EQ(Info().AllExamIndex, 3);
    EXPECT_FALSE(C()->examList[2]->activeSelf());
    EXPECT_TRUE(C()->examList[3]->activeSelf());

    Info().AllExamIndex = Z_Exam_K317::kLastItem;
    C()->examList[Z_Exam_K317::kLastItem]->SetActive(true);
    log.Clear();
    C()->AllExamNext();
    EXPECT_EQ(Info().AllExamIndex, Z_Exam_K317::kLastItem);
    EXPECT_TRUE(C()->examList[Z_Exam_K317::kLastItem]->activeSelf());
    EXPECT_EQ(log.errors().size(), 1u);
}

TEST_F(Route, ARestartBeginsAgainAtTheFirstItemsStartPose) {
    StartItem(Mode::Exam, kRouteStart, true, true);
    Info().AllExamIndex = 9;  // the route ended in the bus-stop item
    C()->ReStart();
    rt.Step();
    RunUntilStarted();
    EXPECT_EQ(Info().AllExamIndex, kRouteStart);
    EXPECT_TRUE(C()->examList[kRouteStart]->activeSelf());
    const Vector3 pose = C()->posList[kRouteStart]->position();
    EXPECT_NEAR(Car()->transform()->position().x, pose.x, 0.01);
    EXPECT_NEAR(Car()->transform()->position().z, pose.z, 0.01);
}

TEST_F(Route, TheNextItemsChecklistShowsAPhysicsStepAfterTheHandOver) {
    StartItem(Mode::Exam, kRouteStart, true, true);
    C()->examList[kRouteStart]->SetActive(false);
    Info().AllExamIndex = kK309;
    Sequencer()->NextPart();
    EXPECT_TRUE(C()->examList[kK310]->activeSelf());
    EXPECT_NE(Checklist()->text_Title->text(), kK310Title);
    rt.Step();
    EXPECT_EQ(Checklist()->text_Title->text(), kK310Title);
}

// A fault in the bus-stop item ends the route with that item's result.
TEST_F(Route, AFaultInTheBusStopItemEndsTheRouteThereAndKeepsItsIndex) {
    StartItem(Mode::Exam, kRouteStart, true, true);
    C()->examList[kRouteStart]->SetActive(false);
    // The car stands where the route reaches the item: a test set-up, not a drive.
    Car()->transform()->SetPositionAndRotation(C()->posList[kK310]->position(),
                                               C()->posList[kK310]->rotation());
    Info().AllExamIndex = kK309;
    Sequencer()->NextPart();
    Wait(0.1);
    Tap(0, Centre(Manual()->garsHand->btnList[0].get()));
    Wait(0.6);
    Manual()->clutch->slider->SetValue(1);
    Manual()->keSan_go->slider->SetValue(1);
    ASSERT_TRUE(RunUntil([&] { return ResultShown(); }, 60));  // no look, no brake
    EXPECT_EQ(Score(), "0");
    auto* judge = C()->examList[kK310]->GetComponent<RoadJudgeFrame>();
    ASSERT_NE(judge, nullptr);
    ASSERT_FALSE(judge->errorStrList.empty());
    std::string joined;
    for (const std::string& t : judge->errorStrList)
        joined += t + "\n";
    EXPECT_EQ(Deductions(), joined);
    EXPECT_EQ(Info().AllExamIndex, kK310);
    EXPECT_EQ(Time::timeScale(), 0);
    Time::SetTimeScale(1);
}
