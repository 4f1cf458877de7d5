#pragma once
// The scripted learner's parking drives: parallel parking and both entries of reverse parking
// driven by heading (the wheel turned while the car is held on the clutch, backing until the
// car has turned so far), on the manoeuvres KeErParkingPlans found. Stops inside a manoeuvre
// are made on the clutch (the automatic car on its brake slider), so that only the final stop
// in the bay or garage, on the brake button or the hand brake, is a parking stop.

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "KeErParkingPlans.h"
#include "game/subject2/Z_Exam_CFTC.h"
#include "game/subject2/Z_Exam_DCRK.h"

namespace keertest {

class ParkingLearner {
  public:
    ParkingLearner(KeErExamRig& rig, int item)
        : rig_(rig),
          d(rig),
          frame(rig.Item(item).frame),
          car(CarOf(rig.Info().carNumb)),
          judge(rig.Judge(item)) {}

    KeErExamRig& rig_;
    KeErDriver d;
    content::CourseFrame frame;
    content::GroundCar car;
    KeErExamFrame* judge;

    // Off once the judge's result is in and the drive goes on without it.
    bool watchJudge = true;
    bool Ended() const { return watchJudge && judge->ended(); }
    Vector2 Local() const { return LocalOf(frame, d.Rear()); }
    float Heading() const { return LocalHeading(frame, d.Car()); }
    // A wheel angle in the item's sense (right positive) as the world's.
    float Side(float angle) const { return frame.mirror ? -angle : angle; }

    // Held on the clutch (or the automatic brake slider) until it stands.
    void Halt() {
        d.Pedal(0);
        d.WaitStanding();
    }
    void Roll(float pedal = 1) { d.Pedal(pedal); }
    // The parking stop: the brake button, or the automatic car's brake slider; then the hand
    // brake.
    void ParkingStop() {
        if (d.manual()) {
            d.StopWithBrake();
        } else {
            Halt();
        }
        d.Frames(2);
        if (Ended()) return;
        d.HandBrake(true);
        d.BrakeUp();
        d.Frames(5);
    }
    // Into reverse or a forward gear from a standstill, moving off.
    void Into(bool reverse, float pedal = 1) {
        if (d.manual()) {
            d.Pedal(0);
            d.Gear(reverse ? CarGears::R : CarGears::Twe);
            d.HandBrake(false);
            d.BrakeUp();
        } else {
            d.Gear(reverse ? CarGears::R : CarGears::D);
            d.HandBrake(false);
        }
        Roll(pedal);
    }
    // A stop inside a manoeuvre that judges nothing: the brake button pressed while rolling
    // (outside the bay or garage), the automatic car's brake slider.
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
    void WheelTo(float angle) { d.Wheel(Side(angle), kSwing); }
    // A stop before any parking manoeuvre: the brake button, or the automatic car's hand
    // brake (neither judges anything yet).
    void PlainStop() {
        if (d.manual()) {
            d.StopWithBrake();
            d.Pedal(0);
            d.BrakeUp();
        } else {
            d.Pedal(0);
            d.HandBrake(true);
            d.Frames(10);
        }
    }
    // Rolls on `pedal` until the heading has turned by `degrees` (signed, the item's sense),
    // turning the wheel to `next` on the way so that the turn ends there.
    void RollTurning(float degrees, float next, float pedal = kManoeuvre) {
        const float from = Heading();
        Roll(pedal);
        RunUntil(
            rig_,
            [&] {
                const float turned = std::remainder(Heading() - from, 360.0f);
                // Half the swing's travel still turns the car.
                const float v = std::min(std::fabs(d.Speed()) / 3.6f, kMaxManoeuvreSpeed);
                const float early = kEarly * v * kSwing / PlanRadius(car, 1.03f) * Mathf::Rad2Deg;
                return Ended() ||
                       (degrees < 0 ? turned <= degrees + early : turned >= degrees - early);
            },
            120);
        if (!Ended()) d.Wheel(Side(next), kSwing);
    }
    // Rolls `metres` on, turning the wheel to `next` for the last of them.
    void RollFor(float metres, float next, float pedal = kManoeuvre) {
        const Vector3 from = d.Rear();
        Roll(pedal);
        RunUntil(
            rig_,
            [&] {
                const float v = std::min(std::fabs(d.Speed()) / 3.6f, kMaxManoeuvreSpeed);
                return Ended() || (d.Rear() - from).magnitude() >= metres - 0.5f * v * kSwing;
            },
            120);
        if (!Ended()) d.Wheel(Side(next), kSwing);
    }
    // Rolls until the rear axle's local coordinate passes `value` (x when `alongX`).
    void RollTo(float value, bool alongX, bool decreasing, float pedal = kManoeuvre) {
        Roll(pedal);
        RunUntil(
            rig_,
            [&] {
                const Vector2 at = Local();
                const float v = alongX ? at.x : at.y;
                return Ended() || (decreasing ? v <= value + kReach : v >= value - kReach);
            },
            120);
    }
    // Forward along the line x = `x` (pure pursuit) until the rear axle reaches z, towards +z
    // or, `back` along the lane, towards -z.
    void LaneTo(float x, float z, CarGears gear, bool back = false) {
        Path lane;
        const float y = Local().y;
        Path::Pen{frame, lane, x, y, back ? 180.0f : 0.0f}.Straight(std::fabs(z - y) + 20);
        d.Go(d.manual() ? gear : CarGears::D);
        d.Follow(lane, 1, [&] {
            return Ended() || (back ? Local().y <= z + kReach : Local().y >= z - kReach);
        });
    }

    // The faults before the item's manoeuvre: a stop of `laneStop` seconds in the lane after
    // the start, or reverse engaged there.
    void LaneFaults(float x, float laneStop, bool reverseEarly) {
        if (laneStop <= 0 && !reverseEarly) return;
        LaneTo(x, 2.0f, CarGears::Twe);
        PlainStop();
        if (reverseEarly) {
            Into(true);
            d.Frames(25);
            PlainStop();
        }
        d.Seconds(laneStop);
    }
    // Creeps forward a little every 4 s, never standing long enough for the stop rule, until
    // the item's timer has run past `limit`.
    void CreepPastTheTime(float limit) {
        const auto* timed = static_cast<const KeErCheckedExam*>(judge);
        Into(false, 0);
        while (!Ended() && timed->timeAll <= limit + 1) {
            Roll();
            RunUntil(
                rig_, [&] { return std::fabs(d.Speed()) > 0.3f; }, 3);
            Halt();
            d.Seconds(3.5);
        }
    }

    // The wheel goes from lock to lock in this long; manoeuvres roll on this much pedal.
    static constexpr float kSwing = 0.75f, kManoeuvre = 1.0f;
    // Share of the swing's travel that still turns the car (the road wheels follow late).
    static constexpr float kEarly = 1.0f;
    // m/s: no manoeuvre is driven faster (a wheel's reading can jump when a gear engages).
    static constexpr float kMaxManoeuvreSpeed = 0.6f;
    static constexpr float kReach = 0.04f;
};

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
        LaneFaults(x0, b.laneStop, b.reverseEarly);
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
            CreepPastTheTime(Z_Exam_CFTC::kTimeLimit);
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
        LaneFaults(x0, b.laneStop, b.reverseEarly);
        LaneTo(x0, plan.stopZ - b.shortOfEast + b.overshoot, CarGears::Twe);
        if (Ended()) return;
        PlainStop();
        BackIn(plan.p[1], true, plan.p[2] - b.deeper + b.shallow, b.dabWhileRolling);
        if (Ended()) return;
        ParkingStop();
        if (Ended()) return;
        if (b.slow) {
            CreepPastTheTime(Z_Exam_DCRK::kTimeLimit);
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

}  // namespace keertest
