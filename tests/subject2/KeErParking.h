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

    bool Ended() const { return judge->ended(); }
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

}  // namespace keertest
