// Parallel parking and reverse parking driven by the scripted learner through the real
// cockpit on the built ground in Exam mode: correct drives pass with 100 inside the time limit,
// each fault gets its text and points, and the parking judgements wait for the car to stand
// in the bay or the garage.

#include <cstdio>
#include <string>
#include <vector>

#include "KeErParking.h"
#include "engine/audio/AudioSource.h"

using namespace keertest;

namespace {

// `model` indexes content::CarModels() in Name and is also passed to rig.Open, so it must stay
// below the length of that list.
struct Case {
    int model;
    bool left, isC1;
};
// The order matters. PlanOnce keeps one plan per car model for the whole run and records a test
// failure if its first search for a model happens on the right course. Model 1 therefore has a
// left-course case ahead of its right-course ones, which can then reuse the stored plan. A
// right-course case for another model needs a left-course case of that model before it.
const Case kCases[] = {{1, true, true},  {0, true, true},  {2, true, true},
                       {1, false, true}, {1, true, false}, {1, false, false}};
std::string Name(const Case& c) {
    return std::string(content::CarModels()[static_cast<size_t>(c.model)].name) +
           (c.left ? " left" : " right") + (c.isC1 ? " manual" : " automatic");
}

}  // namespace

TEST(ParkingDrives, ParallelParkingPassesWithFullMarksWithinItsTime) {
    for (const Case c : kCases) {
        SCOPED_TRACE(Name(c));
        KeErExamRig rig;
        rig.Open(3, c.left, c.isC1, c.model);
        BayRun run(rig);
        run.Run({});
        // A failed ASSERT returns from the whole test, not just this pass of the loop, so the
        // cases after it are not driven.
        ASSERT_TRUE(run.Ended());
        EXPECT_EQ(run.judge->demeritStrList, Texts<Z_Exam_CFTC>({}));
        EXPECT_EQ(run.judge->score, 100);
        EXPECT_EQ(rig.ExamObject(3)->GetComponent<AudioSource>()->clip(), run.judge->stopClip);
        EXPECT_TRUE(rig.Panel()->bg_win->activeSelf());
        // A clock that never started would read 0 and pass the upper limit unnoticed, so the lower
        // bound is checked too.
        EXPECT_GT(run.timerUsed, 0);
        EXPECT_LT(run.timerUsed, Z_Exam_CFTC::kTimeLimit);
        std::printf("parallel parking, %s: %.1f s of the 90\n", Name(c).c_str(), run.timerUsed);
    }
}

TEST(ParkingDrives, ParallelParkingFaultsGetTheirTextsAndPoints) {
    struct Fault {
        const char* what;
        BayDrive drive;
        // Rule numbers, which Texts turns into the expected deduction list. The whole list is
        // compared, so an extra, missing or repeated deduction fails the row even where the score
        // alone would agree, as it could at 0.
        std::vector<int> rules;
        float score;
    };
    // Each row names just the fields that go wrong; the rest of BayDrive keeps its defaults, the
    // drive that the full-marks test expects to score 100. A 10-point rule thus leaves 90 and a
    // 5-point one 95, while the rules that fail the item outright leave 0. The last row is the
    // counter-check: no rule and the full 100.
    const Fault faults[] = {
        {"over 90 s, never 5 s standing", {.slow = true}, {Z_Exam_CFTC::kTimeRule}, 0},
        {"parked over the lane-side line", {.askew = 15}, {Z_Exam_CFTC::kOutLineRule}, 0},
        {"brushes a bay line, then parks", {.touchLine = true}, {Z_Exam_CFTC::kTouchRule}, 90},
        {"leaves without the signal", {.leaveSignal = 0}, {Z_Exam_CFTC::kSignalRule}, 90},
        {"leaves with the wrong signal", {.leaveSignal = 1}, {Z_Exam_CFTC::kSignalRule}, 90},
        {"6 s stop", {.laneStop = 6}, {Z_Exam_CFTC::kStopRule}, 95},
        {"reverse before Area2", {.reverseEarly = true}, {Z_Exam_CFTC::kRouteRule}, 0},
        {"into Area3 before parking", {.overshoot = 3}, {Z_Exam_CFTC::kRouteRule}, 0},
        {"a brake dab while rolling in judges nothing", {.dabWhileRolling = true}, {}, 100},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.what);
        // A new rig for each row gives it a fresh scene and judge, so no deduction or car position
        // carries over from the row before.
        KeErExamRig rig;
        rig.Open(3, true, true);
        BayRun run(rig);
        run.Run(f.drive);
        ASSERT_TRUE(run.Ended());
        EXPECT_EQ(run.judge->demeritStrList, Texts<Z_Exam_CFTC>(f.rules));
        EXPECT_EQ(run.judge->score, f.score);
    }
}

TEST(ParkingDrives, ReverseParkingPassesWithFullMarksWithinItsTime) {
    for (const Case c : kCases) {
        SCOPED_TRACE(Name(c));
        KeErExamRig rig;
        rig.Open(4, c.left, c.isC1, c.model);
        GarageRun run(rig);
        run.Run({});
        ASSERT_TRUE(run.Ended());
        EXPECT_EQ(run.judge->demeritStrList, Texts<Z_Exam_DCRK>({}));
        EXPECT_EQ(run.judge->score, 100);
        EXPECT_EQ(rig.ExamObject(4)->GetComponent<AudioSource>()->clip(), run.judge->stopClip);
        EXPECT_TRUE(rig.Panel()->bg_win->activeSelf());
        EXPECT_GT(run.timerUsed, 0);
        EXPECT_LT(run.timerUsed, Z_Exam_DCRK::kTimeLimit);
        std::printf("reverse parking, %s: %.1f s of the 210\n", Name(c).c_str(), run.timerUsed);
    }
}

TEST(ParkingDrives, ReverseParkingFaultsGetTheirTextsAndPoints) {
    struct Fault {
        const char* what;
        GarageDrive drive;
        std::vector<int> rules;
        float score;
    };
    // Two rows expect the same control-line rule, one for each side of the garage, so the
    // deduction text cannot tell them apart; the trace with `what` does.
    const Fault faults[] = {
        {"body over the back line", {.deeper = 0.6f}, {Z_Exam_DCRK::kOutLineRule}, 0},
        {"reverse before the east control line",
         {.shortOfEast = 1.0f},
         {Z_Exam_DCRK::kControlLineRule},
         0},
        {"reverse before Area7", {.shortOfWest = 1.0f}, {Z_Exam_DCRK::kControlLineRule}, 0},
        {"6 s stop", {.laneStop = 6}, {Z_Exam_DCRK::kStopRule}, 95},
        {"stopped with the front outside", {.shallow = 2.0f}, {Z_Exam_DCRK::kNotInRule}, 0},
        {"over 210 s, never 5 s standing", {.slow = true}, {Z_Exam_DCRK::kTimeRule}, 0},
        {"reverse before Area2", {.reverseEarly = true}, {Z_Exam_DCRK::kRouteRule}, 0},
        {"on into Area4", {.overshoot = 1.5f}, {Z_Exam_DCRK::kRouteRule}, 0},
        {"a brake dab while rolling in judges nothing", {.dabWhileRolling = true}, {}, 100},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.what);
        KeErExamRig rig;
        rig.Open(4, true, true);
        GarageRun run(rig);
        run.Run(f.drive);
        ASSERT_TRUE(run.Ended());
        EXPECT_EQ(run.judge->demeritStrList, Texts<Z_Exam_DCRK>(f.rules));
        EXPECT_EQ(run.judge->score, f.score);
    }
}

// Space is the desktop hand-brake key: only with the test aids on does it put the car parked
// after the first entry, with the second half's first area on.
TEST(ParkingDrives, TheSpaceAidMovesTheCarOnlyWithTheTestAidsOn) {
    for (const bool aids : {false, true}) {
        SCOPED_TRACE(aids ? "aids on" : "aids off");
        // The variable is set only while the rig is built and opened, so the aids have to be read
        // by then. It is removed straight after, or later tests in the same process would run with
        // the aids on.
        if (aids) setenv("DRIVESIM_TEST_AIDS", "1", 1);
        KeErExamRig rig;
        rig.Open(4, true, true);
        unsetenv("DRIVESIM_TEST_AIDS");
        // The position is taken after half a second, so movement of the car just after opening
        // does not count against the 1 cm allowed below.
        rig.rt.RunFor(0.5);
        const Vector3 before = rig.Car()->transform()->position();
        rig.input->KeyDown(KeyCode::Space);
        rig.rt.Step();
        rig.input->KeyUp(KeyCode::Space);
        rig.rt.Step();
        const Vector3 pose = rig.Judge(4)->lineParent->Find(Z_Exam_DCRK::kAidPose)->position();
        const Vector3 now = rig.Car()->transform()->position();
        if (aids) {
            // Height is left out: the car's origin and the marker need not lie at the same level,
            // so just x and z must agree, to within 5 cm.
            EXPECT_LT((Vector3{now.x, 0, now.z} - Vector3{pose.x, 0, pose.z}).magnitude(), 0.05f);
            EXPECT_TRUE(rig.Area(4, "Area7")->gameObject()->activeSelf());
        } else {
            // Here all three axes count, since the car is compared with its own earlier position
            // and should not have moved.
            EXPECT_LT((now - before).magnitude(), 0.01f);
            EXPECT_FALSE(rig.Area(4, "Area7")->gameObject()->activeSelf());
        }
    }
}
