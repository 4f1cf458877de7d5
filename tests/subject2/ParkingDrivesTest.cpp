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

template <typename J>
std::vector<std::string> Texts(std::vector<int> rules) {
    std::vector<std::string> out;
    for (int n : rules)
        out.emplace_back(J::kRules[static_cast<size_t>(n)].text);
    return out;
}

struct BayDrive {
    int leaveSignal = 2;     // -1 left, 0 off, 1 right, 2 the course side's
    float askew = 0;         // degrees the car parks turned to the lane: over the lane-side line
    bool touchLine = false;  // the body touches the kerb line, then parks
    float laneStop = 0;      // seconds of a stop in the lane after the start
    bool reverseEarly = false;
    float overshoot = 0;  // metres past the planned stop before reversing
    bool dabWhileRolling = false;
    bool slow = false;  // over 90 s, never standing 5 s
};

struct BayRun : ParkingLearner {
    BayPlan plan;
    float timerUsed = 0;

    explicit BayRun(KeErExamRig& rig) : ParkingLearner(rig, 3), plan(BayPlan::For(rig, car)) {}
    Z_Exam_CFTC* Judge() { return static_cast<Z_Exam_CFTC*>(judge); }

    void Run(const BayDrive& b) {
        rig_.rt.RunFor(0.5);
        const content::LocalRect in = rig_.Item(3).inside;
        const float x0 = plan.p[0], stopZ = in.z1 + plan.p[1] + b.overshoot;
        if (b.laneStop > 0 || b.reverseEarly) {
            LaneTo(x0, 2.0f, CarGears::Twe);
            PlainStop();
            if (b.reverseEarly) {
                Into(true);
                d.Frames(25);
                PlainStop();
            }
            d.Seconds(b.laneStop);
        }
        LaneTo(x0, stopZ, CarGears::Twe);
        if (Ended()) return;
        PlainStop();
        // Back into the bay: right lock, straight, left lock, on the move.
        const float angle = plan.p[2];
        Into(true, 0);
        WheelTo(540);
        RollTurning(-angle, plan.p[3] > 0.02f ? 0 : -540);
        if (b.dabWhileRolling) {
            // Half over the bay's line: two frames of brake, on the second of which the
            // braked wheel reads 0 while the car still rolls.
            d.BrakeDown();
            d.Frames(1);
            d.Resume(kManoeuvre);
        }
        if (plan.p[3] > 0.02f) RollFor(plan.p[3], -540);
        RollTurning(-b.askew - Heading(), 0);
        if (Ended()) return;
        if (b.touchLine) {
            // Forward on right lock until the front corner is over the kerb line, then back
            // the same way into the bay.
            Halt();
            Into(false, 0);
            WheelTo(540);
            const int booked = static_cast<int>(judge->demeritStrList.size());
            RollTurning(12, 540);
            EXPECT_GT(static_cast<int>(judge->demeritStrList.size()), booked);
            Halt();
            Into(true, 0);
            RollTurning(-Heading(), 0);
        }
        ParkingStop();
        if (Ended()) return;
        if (b.slow) {
            // Creep on a little every 4.5 s until the 90 s are over.
            Into(false, 0);
            while (!Ended() && Judge()->timeAll <= Z_Exam_CFTC::kTimeLimit + 1) {
                Roll();
                RunUntil(
                    rig_, [&] { return std::fabs(d.Speed()) > 0.3f; }, 3);
                Halt();
                d.Seconds(3.5);
            }
            return;
        }
        // Out: the signal, left lock forward, right lock back to straight, on down the lane.
        const int side = rig_.Info().isLeftRoad ? -1 : 1;
        if (b.leaveSignal) d.Signal(b.leaveSignal == 2 ? side : b.leaveSignal);
        // Back to the bay's back end first, for room to swing out.
        Into(true);
        RollTo(in.z0 + 0.5f + car.rearOverhang, false, true);
        PlainStop();
        Into(false, 0);
        WheelTo(-540);
        // Two arcs at full lock into the lane, the body clear of the bay's lane-side line.
        const float outAngle = ShiftAngle(Local().x - (in.x0 - 0.15f - car.width * 0.5f - 0.3f),
                                          PlanRadius(car, 1.03f));
        const float exitPedal = d.manual() ? 0.5f : 1.0f;
        RollTurning(-outAngle, 540, exitPedal);
        RollTurning(-Heading(), 0, exitPedal);
        LaneTo(Local().x, Local().y + 30, CarGears::Twe);
        timerUsed = Judge()->timeAll;
    }
};

struct Case {
    int model;
    bool left, isC1;
};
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
        ASSERT_TRUE(run.Ended());
        EXPECT_EQ(run.judge->demeritStrList, Texts<Z_Exam_CFTC>({}));
        EXPECT_EQ(run.judge->score, 100);
        EXPECT_EQ(rig.ExamObject(3)->GetComponent<AudioSource>()->clip(), run.judge->stopClip);
        EXPECT_TRUE(rig.Panel()->bg_win->activeSelf());
        EXPECT_GT(run.timerUsed, 0);
        EXPECT_LT(run.timerUsed, Z_Exam_CFTC::kTimeLimit);
        std::printf("parallel parking, %s: %.1f s of the 90\n", Name(c).c_str(), run.timerUsed);
    }
}

TEST(ParkingDrives, ParallelParkingFaultsGetTheirTextsAndPoints) {
    struct Fault {
        const char* what;
        BayDrive drive;
        std::vector<int> rules;
        float score;
    };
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
        KeErExamRig rig;
        rig.Open(3, true, true);
        BayRun run(rig);
        run.Run(f.drive);
        ASSERT_TRUE(run.Ended());
        EXPECT_EQ(run.judge->demeritStrList, Texts<Z_Exam_CFTC>(f.rules));
        EXPECT_EQ(run.judge->score, f.score);
    }
}
