#pragma once
// The scripted learner's drives through the Subject 2 items, planned from the built ground's
// item frames and the car's measures: the hill start, the right-angle turn and the S-curve.
// Each leaves the car moving on at the item's exit unless the judge has ended.

#include <algorithm>
#include <cmath>

#include "KeErDriver.h"
#include "content/subject2/GarageItem.h"
#include "content/subject2/HillItem.h"
#include "content/subject2/ParallelItem.h"
#include "content/subject2/RightAngleItem.h"
#include "content/subject2/TestGroundDesc.h"
#include "engine/audio/AudioSource.h"
#include "game/subject2/Z_Exam_BPQB.h"

namespace keertest {

// The car's measures as the ground knows them.
inline content::GroundCar CarOf(int model) {
    return content::GroundCar::From(content::CarModels()[static_cast<size_t>(model)]);
}

// Local (x, z) of a world point in a frame.
inline Vector2 LocalOf(const content::CourseFrame& f, Vector3 p) {
    const Vector3 d = p - f.origin;
    return {Vector3::Dot(d, f.Right()), Vector3::Dot(d, f.Ahead())};
}

// Steps until `done` or `seconds` of game time; false when it ran out.
inline bool RunUntil(KeErExamRig& rig, const std::function<bool()>& done, double seconds) {
    const double end = Time::time() + seconds;
    while (!done()) {
        if (Time::time() >= end || Time::timeScale() == 0) return done();
        rig.rt.Step();
    }
    return true;
}

// The right-angle turn: straight on a line that leaves the most room, a turn at a radius a
// little above full lock about a centre placed for equal room at the inner corner and the
// outer lines, straight out.
struct RightAnglePlan {
    float xa, cz, radius;

    static RightAnglePlan For(const content::GroundCar& c) {
        constexpr float kAbove = 1.07f;
        const auto p = content::RightAngleItem::PlanTurn(c, kAbove);
        return {p.laneX, p.turnZ, p.radius};
    }
};

inline Path RightAnglePath(const content::ItemBuild& item, const content::GroundCar& c,
                           Vector3 rear) {
    const RightAnglePlan p = RightAnglePlan::For(c);
    Path path;
    const Vector2 at = LocalOf(item.frame, rear);
    Path::Pen pen{item.frame, path, p.xa, at.y, 0};
    pen.Put();
    pen.Straight(p.cz - at.y).Turn(p.radius, -90).Straight(1.5f * c.length + c.length + 6);
    return path;
}

// The S-curve on its centre line: pure pursuit on an arc steers that arc's curvature.
inline Path SCurvePath(const content::ItemBuild& item, const content::GroundCar& c,
                       const content::TestGroundDesc::SCurve& sc, Vector3 rear) {
    const float rc = (sc.innerRadius + sc.outerRadius) * 0.5f, straight = 1.5f * c.length;
    Path path;
    const Vector2 at = LocalOf(item.frame, rear);
    Path::Pen pen{item.frame, path, 0, at.y, 0};
    pen.Put();
    pen.Straight(straight - at.y)
        .Turn(rc, -sc.arc)
        .Turn(rc, sc.arc)
        .Straight(straight + c.length + 6);
    return path;
}

// The hill lane, straight on the start pose's line from the car to the far end.
inline Path HillPath(const content::ItemBuild& item, Vector3 rear, float length) {
    content::CourseFrame f = item.frame;
    f.mirror = false;  // the hill keeps its edge on the right on both courses
    Path path;
    const Vector2 at = LocalOf(f, rear);
    Path::Pen pen{f, path, at.x, at.y, 0};
    pen.Put();
    pen.Straight(length);
    return path;
}

}  // namespace keertest

namespace keertest {

// Degrees of a two-arc shift of `across` metres at `radius` (each arc turns that much).
inline float ShiftAngle(float across, float radius) {
    return std::acos(std::clamp(1 - std::fabs(across) / (2 * radius), -1.0f, 1.0f)) *
           Mathf::Rad2Deg;
}

// The radius the paths plan turns at: a little above the car's full lock.
inline float PlanRadius(const content::GroundCar& c, float above = 1.12f) {
    constexpr float kLock = 38;
    return above * (c.wheelBase / std::tan(kLock * Mathf::Deg2Rad) + c.track * 0.5f);
}

struct HillDrive {
    float offset = 0;       // metres to the right of the start pose's line
    float bumper = 0;       // where the bumper stops past the pole line (m); NaN: no stop
    bool handBrake = true;  // the stop is held with the hand brake before moving off
    float wait = 2;         // seconds standing before moving off
    float rollBack = 0;     // metres rolled back in neutral before moving off
    bool stop = true;
};

struct HillRun {
    KeErExamRig& rig;
    KeErDriver d;
    Z_Exam_BPQB* judge;
    content::CourseFrame frame;
    content::GroundCar car;
    float pole;

    explicit HillRun(KeErExamRig& r)
        : rig(r),
          d(r),
          judge(r.Judge<Z_Exam_BPQB>(0)),
          frame(r.Item(0).frame),
          car(CarOf(r.Info().carNumb)) {
        frame.mirror = false;
        pole = content::HillItem::PoleLine(content::TestGroundDesc().hill, car.length);
    }
    float Bumper() {
        Transform* t = d.Car()->transform();
        return LocalOf(frame, t->position() + t->forward() * car.RootToBumper()).y;
    }
    void Run(const HillDrive& h) {
        rig.rt.RunFor(0.5);
        Path path = HillPath(rig.Item(0), d.Rear(), 80);
        for (Vector3& p : path.pts)
            p = p + frame.Right() * h.offset;
        d.Go(d.manual() ? CarGears::Twe : CarGears::D);
        if (h.stop) {
            // Slow to first gear for the last metres.
            d.Follow(path, 1, [&] { return Bumper() >= pole - 3; });
            if (d.manual()) {
                d.Pedal(0);
                d.Gear(CarGears::One);
                d.Pedal(1);
            }
            d.Follow(path, 1,
                     [&] { return judge->ended() || Bumper() >= pole + h.bumper - 0.01f; });
            if (judge->ended()) return;
            if (d.manual()) {
                d.StopWithBrake();
                d.Frames(1);  // a fail at the judgement ends the item here
                if (judge->ended()) return;
                // Held by the hand brake in neutral; without it the car stays in gear.
                if (h.handBrake) d.Gear(CarGears::N);
            }
            if (judge->ended()) return;
            if (h.handBrake) d.HandBrake(true);
            d.BrakeUp();
            if (h.rollBack > 0) {
                d.HandBrake(false);
                const Vector3 at = d.Car()->transform()->position();
                RunUntil(
                    rig,
                    [&] {
                        return (d.Car()->transform()->position() - at).magnitude() >= h.rollBack;
                    },
                    30);
                d.StopWithBrake();
                d.HandBrake(true);
                d.BrakeUp();
            }
            d.Seconds(h.wait);
            if (judge->ended()) return;
            // Moving off: first gear (the lever lets the hand brake go), then second.
            if (d.manual()) {
                d.Pedal(0);
                d.Gear(CarGears::One);
            }
            d.HandBrake(false);
            d.Pedal(1);
            d.Seconds(1.0);
            if (d.manual()) {
                d.Pedal(0);
                d.Gear(CarGears::Twe);
                d.Pedal(1);
            }
        }
        d.Follow(path, 1, [&] { return judge->ended(); });
    }
};

struct TurnDrive {
    int signal = 0;         // -1 left, 1 right, 2 the course side's
    float offset = 0;       // metres to the right of the planned line
    float stopAtZ = -1e9f;  // local z of the rear axle where the learner stops, if any
    float stopSeconds = 0;
};

// Drives item 1 or 2 and returns once the judge has ended (or the path ran out).
inline void DriveTurn(KeErExamRig& rig, int item, const TurnDrive& t) {
    KeErDriver d(rig);
    KeErExamFrame* judge = rig.Judge(item);
    const content::GroundCar car = CarOf(rig.Info().carNumb);
    rig.rt.RunFor(0.5);
    const int side = rig.Info().isLeftRoad ? -1 : 1;
    if (t.signal) d.Signal(t.signal == 2 ? side : t.signal);
    Path path = item == 1
                    ? RightAnglePath(rig.Item(1), car, d.Rear())
                    : SCurvePath(rig.Item(2), car, content::TestGroundDesc().sCurve, d.Rear());
    if (t.offset != 0) {
        const Vector3 shift = rig.Item(item).frame.Right() * t.offset;
        for (Vector3& p : path.pts)
            p = p + shift;
    }
    d.Go(d.manual() ? CarGears::Twe : CarGears::D);
    bool stopped = t.stopSeconds <= 0;
    d.Follow(path, 1, [&] {
        if (judge->ended()) return true;
        if (!stopped && LocalOf(rig.Item(item).frame, d.Rear()).y >= t.stopAtZ) return true;
        return false;
    });
    if (!stopped && !judge->ended()) {
        d.StopWithBrake();
        d.Seconds(t.stopSeconds);
        d.Resume();
        d.Follow(path, 1, [&] { return judge->ended(); });
    }
}

}  // namespace keertest
