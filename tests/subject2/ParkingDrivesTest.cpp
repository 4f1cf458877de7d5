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

struct GarageDrive {
    float shortOfEast = 0;  // metres the stop past the east control line falls short
    float shortOfWest = 0;  // the same on the west
    float laneStop = 0;     // seconds of a stop in the lane after the start
    bool reverseEarly = false;
    float overshoot = 0;  // metres on past the east stop
    float deeper = 0;     // metres further back on the first entry: over the back line
    float shallow = 0;    // metres less far back on the first entry: the front left outside
    bool dabWhileRolling = false;
    bool slow = false;  // over 210 s, never standing 5 s
};

struct GarageRun : ParkingLearner {
    GaragePlan plan;
    GaragePlan::Lines lines;
    float arcX = 0;  // the rear axle's x where the first entry's turn ended
    float timerUsed = 0;

    explicit GarageRun(KeErExamRig& rig)
        : ParkingLearner(rig, 4),
          plan(GaragePlan::For(rig, car)),
          lines(GaragePlan::LinesOf(rig.Item(4), car)) {}
    Z_Exam_DCRK* Judge() { return static_cast<Z_Exam_DCRK*>(judge); }
    // The automatic car creeps too fast to stop on the spot with its brake slider.
    float slowPedal() const { return d.manual() ? kManoeuvre : 0.5f; }
    // A stop inside a manoeuvre that judges nothing: the brake button before the car is in
    // the garage, the automatic car's brake slider.
    void QuickStop() {
        if (d.manual()) {
            d.StopWithBrake();
            d.BrakeUp();
        } else {
            // The hand brake stops it short; the brake slider then holds it.
            d.HandBrake(true);
            d.WaitStanding();
            d.Pedal(0);
            d.HandBrake(false);
        }
    }
    // The second entry mirrors the first about the garage's middle.
    float Mirror(float z) const { return 2 * lines.zMid - z; }

    // From a stop in the lane: straight back to the turning point, full lock through 90
    // degrees (right lock from the east, left from the west), straight back into the garage.
    void BackIn(float turnZ, bool fromEast, float room, bool dab = false) {
        Into(true, 0);
        RollTo(turnZ, false, fromEast);
        QuickStop();
        WheelTo(fromEast ? 540 : -540);
        RollTurning(fromEast ? -90 : 90, 0);
        if (fromEast) arcX = Local().x;
        if (dab) {
            // Half inside: two frames of brake, on the second of which the braked wheel reads
            // 0 while the car still rolls.
            d.BrakeDown();
            d.Frames(1);
            d.Resume(kManoeuvre);
        }
        // Straight back on the garage's middle, steering out what the turn left over.
        const float x1 = rig_.Item(4).inside.x1 - room - car.rearOverhang;
        Path axis;
        Path::Pen{frame, axis, Local().x, lines.zMid, 90}.Straight(x1 - Local().x + 5);
        Roll(slowPedal());
        d.Follow(axis, -1, [&] { return Ended() || Local().x >= x1 - kReach; });
    }
    // Forward out of the garage: straight to where the first entry's turn ended, then full
    // lock through 90 degrees into the lane, west or east.
    void DriveOut(bool west) {
        Into(false, 0);
        RollTo(arcX, true, true);
        QuickStop();
        WheelTo(west ? -540 : 540);
        RollTurning(std::remainder((west ? 180.0f : 0.0f) - Heading(), 360.0f), 0);
    }

    void Run(const GarageDrive& b) {
        rig_.rt.RunFor(0.5);
        const float x0 = plan.p[0];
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
        LaneTo(x0, plan.stopZ - b.shortOfEast + b.overshoot, CarGears::Twe);
        if (Ended()) return;
        PlainStop();
        BackIn(plan.p[1], true, plan.p[2] - b.deeper + b.shallow, b.dabWhileRolling);
        if (Ended()) return;
        ParkingStop();
        if (Ended()) return;
        if (b.slow) {
            // Creep forward a little every 4 s until the 210 s are over.
            Into(false, 0);
            while (!Ended() && Judge()->timeAll <= Z_Exam_DCRK::kTimeLimit + 1) {
                Roll();
                RunUntil(
                    rig_, [&] { return std::fabs(d.Speed()) > 0.3f; }, 3);
                Halt();
                d.Seconds(3.5);
            }
            return;
        }
        DriveOut(true);
        if (Ended()) return;
        LaneTo(Local().x, Mirror(plan.stopZ) + b.shortOfWest, CarGears::Twe, true);
        if (Ended()) return;
        PlainStop();
        BackIn(Mirror(plan.p[1]), false, plan.p[2]);
        if (Ended()) return;
        ParkingStop();
        if (Ended()) return;
        DriveOut(false);
        if (!Ended()) LaneTo(Local().x, Local().y + 10, CarGears::Twe);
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
        if (aids) setenv("DRIVESIM_TEST_AIDS", "1", 1);
        KeErExamRig rig;
        rig.Open(4, true, true);
        unsetenv("DRIVESIM_TEST_AIDS");
        rig.rt.RunFor(0.5);
        const Vector3 before = rig.Car()->transform()->position();
        rig.input->KeyDown(KeyCode::Space);
        rig.rt.Step();
        rig.input->KeyUp(KeyCode::Space);
        rig.rt.Step();
        const Vector3 pose = rig.Judge(4)->lineParent->Find(Z_Exam_DCRK::kAidPose)->position();
        const Vector3 now = rig.Car()->transform()->position();
        if (aids) {
            EXPECT_LT((Vector3{now.x, 0, now.z} - Vector3{pose.x, 0, pose.z}).magnitude(), 0.05f);
            EXPECT_TRUE(rig.Area(4, "Area7")->gameObject()->activeSelf());
        } else {
            EXPECT_LT((now - before).magnitude(), 0.01f);
            EXPECT_FALSE(rig.Area(4, "Area7")->gameObject()->activeSelf());
        }
    }
}
