// The full-route sequencer on the real Subject 3 scene: the first item switched on, a hand-over
// that switches the passed item off and the next one on in the same call, the last item and
// the end of the list that no hand-over passes, and a restart that goes back to the first item
// at its start pose.

#include "game/subject3/Z_Exam_K317.h"
#include "subject3/KeSanQuizKit.h"

using namespace kesanquiztest;

namespace {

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
