#pragma once
// A planned pose of the car in an item's frame, for the coaching's placements and the
// scripted learner that drives them: the rear axle's middle (x, z) and the heading (degrees
// from the frame's z, turned right positive). It rolls along straights and arcs as the rear
// axle does, and says where a point of the car stands at it. It knows no item.

#include "content/subject2/GroundKit.h"

namespace content {

struct PlanPose {
    float x = 0, z = 0, heading = 0;

    engine::Vector2 Ahead() const;
    engine::Vector2 Right() const;
    // `s` metres on (negative: backwards) at `curvature` (1/m, right positive; 0 straight).
    PlanPose Rolled(float s, float curvature) const;
    // Rolled until the heading has turned by `degrees` at `curvature`, forwards or back.
    PlanPose Turned(float degrees, float curvature, bool back) const;
    // A point of the car given from its root (midway between the axles): (x, z) in the frame.
    engine::Vector2 Of(const GroundCar& car, engine::Vector3 fromRoot) const;
    engine::Vector2 Root(const GroundCar& car) const { return Of(car, {0, 0, 0}); }
    // The root's pose in the world, for a frame.
    CourseFrame RootIn(const CourseFrame& f, const GroundCar& car) const;

    // A check area that a point of the car (from its root: a wheel, the body's end) enters as
    // the car, rolling on from this pose at `curvature` (backwards when `back`), has taken
    // the point `reach` metres further along its own way.
    AreaBox EnteredBy(const CourseFrame& f, const GroundCar& car, engine::Vector3 fromRoot,
                      float curvature, bool back, float reach) const;
    // A floor mark through `point` across the car's heading, `half` metres either side.
    MarkStrip Across(const CourseFrame& f, engine::Vector2 point, float half) const;
};

// A floor mark from `a` to `b` in the frame.
MarkStrip FloorStrip(const CourseFrame& f, engine::Vector2 a, engine::Vector2 b);

}  // namespace content
