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

// Parallel parking: along the lane past the bay, back into it on two arcs, then out on two
// arcs. Positions are the rear axle's, in the item's frame.
struct ParallelPlan {
    float laneX, stopZ, parkedX, parkedZ, angle, radius;
    float backedZ, outX, outAngle;

    static ParallelPlan For(const content::ItemBuild& item, const content::GroundCar& c) {
        ParallelPlan p{};
        const content::LocalRect in = item.inside;
        const float hl = content::ParallelItem::SizesFor(c).laneWidth * 0.5f;
        p.radius = PlanRadius(c);
        p.laneX = hl - c.width * 0.5f - 0.45f;
        p.parkedX = (in.x0 + in.x1) * 0.5f;
        // The body centred along the bay.
        p.parkedZ =
            (in.z0 + in.z1) * 0.5f - (c.wheelBase + c.frontOverhang - c.rearOverhang) * 0.5f;
        p.angle = ShiftAngle(p.parkedX - p.laneX, p.radius);
        p.stopZ = p.parkedZ + 2 * p.radius * std::sin(p.angle * Mathf::Deg2Rad);
        // Out: first back to 0.4 m from the back line, then two arcs into the lane's middle.
        p.backedZ = in.z0 + 0.4f + c.rearOverhang;
        p.outX = 0;
        p.outAngle = ShiftAngle(p.parkedX - p.outX, p.radius);
        return p;
    }
};

}  // namespace keertest
