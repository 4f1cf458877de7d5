// The hill start driven by the scripted learner through the real cockpit on the built ground
// in Exam mode: correct drives pass with 100 (manual with the standard stop, automatic with
// the hand brake), each fault gets its text and points, and the mends hold: the hand brake
// pulled after a brake-button stop costs nothing, and the side rays measure the road edge.

#include <string>
#include <vector>

#include "KeErDrives.h"
#include "engine/audio/AudioSource.h"
#include "game/subject2/Z_Exam_BPQB.h"

using namespace keertest;

namespace {

std::vector<std::string> Texts(std::vector<int> rules) {
    std::vector<std::string> out;
    for (int n : rules)
        out.emplace_back(Z_Exam_BPQB::kRules[static_cast<size_t>(n)].text);
    return out;
}

}  // namespace

TEST(HillDrives, CorrectDrivesPassWithFullMarks) {
    struct Case {
        int model;
        bool left, isC1;
    };
    for (const Case c : {Case{0, true, true}, Case{1, true, true}, Case{2, true, true},
                         Case{1, false, true}, Case{1, true, false}, Case{1, false, false}}) {
        SCOPED_TRACE(std::to_string(c.model) + (c.left ? " left" : " right") +
                     (c.isC1 ? " manual" : " automatic"));
        KeErExamRig rig;
        rig.Open(0, c.left, c.isC1, c.model);
        HillRun run(rig);
        run.Run({});
        ASSERT_TRUE(run.judge->ended());
        EXPECT_EQ(run.judge->score, 100);
        EXPECT_EQ(run.judge->demeritStrList, Texts({}));
        EXPECT_EQ(run.judge->stopLeftArea, Z_Exam_BPQB::StopArea::In30);
        EXPECT_TRUE(run.judge->bl_F && run.judge->bl_B);  // both rays found the road edge
        EXPECT_NEAR(run.judge->dis_F, 0.2f, 0.05f);
        EXPECT_EQ(rig.ExamObject(0)->GetComponent<AudioSource>()->clip(), run.judge->stopClip);
        EXPECT_TRUE(rig.Panel()->bg_win->activeSelf());
    }
}

TEST(HillDrives, EachFaultGetsItsTextAndPoints) {
    struct Fault {
        const char* what;
        HillDrive drive;
        std::vector<int> rules;
        float score;
    };
    const Fault faults[] = {
        {"no stop", {.stop = false}, {Z_Exam_BPQB::kRouteRule}, 0},
        {"bumper 0.3 m short", {.bumper = -0.3f}, {Z_Exam_BPQB::kNearLineRule}, 90},
        {"bumper 0.8 m past", {.bumper = 0.8f}, {Z_Exam_BPQB::kOffLineRule}, 0},
        {"rolls back 0.5 m", {.rollBack = 0.5f}, {Z_Exam_BPQB::kRollBackRule}, 0},
        {"right wheels 0.4 m off", {.offset = -0.2f}, {Z_Exam_BPQB::kNearEdgeRule}, 90},
        {"right wheels 0.6 m off", {.offset = -0.4f}, {Z_Exam_BPQB::kOffEdgeRule}, 0},
        {"waits 31 s", {.wait = 31}, {Z_Exam_BPQB::kWaitRule}, 0},
        {"brake stop, off without the hand brake",
         {.handBrake = false},
         {Z_Exam_BPQB::kHandBrakeRule},
         90},
        {"wheel on the edge line", {.offset = 0.35f}, {Z_Exam_BPQB::kWheelLineRule}, 0},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.what);
        KeErExamRig rig;
        rig.Open(0, true, true);
        HillRun run(rig);
        run.Run(f.drive);
        ASSERT_TRUE(run.judge->ended());
        EXPECT_EQ(run.judge->demeritStrList, Texts(f.rules));
        EXPECT_EQ(run.judge->score, f.score);
    }
}

TEST(HillDrives, TheHandBrakeAfterABrakeStopCostsNothingAndIsLoggedAtTheStop) {
    KeErExamRig rig;
    rig.Open(0, true, true);
    HillRun run(rig);
    run.Run({});
    EXPECT_EQ(run.judge->score, 100);
    // The stop was judged through the brake button with the hand brake released.
    EXPECT_EQ(rig.log.Count("-----CheckCarSpeed"), 1);
    EXPECT_EQ(rig.log.Count("-----ResCheckCarSpeed"), 1);
    EXPECT_EQ(rig.log.Count("IE"), 1);
}

TEST(HillDrives, ASideRayThatFindsNoRoadEdgeCountsFar) {
    // The rays past the stop zones, at the pole line, are measured in the correct drives; here
    // the car stands on the approach, where no road edge lies beside it.
    KeErExamRig rig;
    rig.Open(0, true, true);
    auto* j = rig.Judge<Z_Exam_BPQB>(0);
    j->RayWheel();
    EXPECT_FALSE(j->bl_F);
    EXPECT_EQ(j->dis_F, Z_Exam_BPQB::kFar);
    EXPECT_EQ(j->dis_B, Z_Exam_BPQB::kFar);
    EXPECT_EQ(j->stopLeftArea, Z_Exam_BPQB::StopArea::Out);
    // Without the road edge object the side test counts far too, logged once.
    j->Area_Left = nullptr;
    j->RayWheel();
    j->RayWheel();
    EXPECT_EQ(j->dis_F, Z_Exam_BPQB::kFar);
    EXPECT_EQ(rig.log.CountContaining("no Area_Left for the side test"), 1);
}
