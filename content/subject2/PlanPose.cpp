/*
 * Chains car poses along straights and arcs and turns them into floor marks and check areas.
 * Turned feeds an arc length to Rolled, while RootIn and EnteredBy find car points through Of.
 * Methods return new values and leave the pose unchanged; a Vector2's y holds the frame's z.
 */
#include "content/subject2/PlanPose.h"

#include <cmath>

namespace content {

using engine::Vector2;
namespace Mathf = engine::Mathf;

Vector2 PlanPose::Ahead() const {
    const float a = heading * Mathf::Deg2Rad;
    return {std::sin(a), std::cos(a)};
}

Vector2 PlanPose::Right() const {
    const float a = heading * Mathf::Deg2Rad;
    return {std::cos(a), -std::sin(a)};
}

PlanPose PlanPose::Rolled(float s, float curvature) const {
    // Near-zero curvature would divide by zero in the arc formula below.
    if (std::fabs(curvature) < 1e-6f) {
        const Vector2 d = Ahead() * s;
        return {x + d.x, z + d.y, heading};
    }
    // From heading 0 at curvature 0.2, s = 7.85 gives h1 = 90 degrees and moves x and z by 5 each.
    const float h0 = heading * Mathf::Deg2Rad, h1 = h0 + curvature * s;
    return {x + (std::cos(h0) - std::cos(h1)) / curvature,
            z + (std::sin(h1) - std::sin(h0)) / curvature, h1 * Mathf::Rad2Deg};
}

PlanPose PlanPose::Turned(float degrees, float curvature, bool back) const {
    // The sign of `degrees` is dropped: curvature and `back` decide which way the heading changes.
    // Curvature must not be 0.
    const float s = std::fabs(degrees * Mathf::Deg2Rad / curvature);
    return Rolled(back ? -s : s, curvature);
}

Vector2 PlanPose::Of(const GroundCar& car, engine::Vector3 fromRoot) const {
    const Vector2 at{x, z};
    return at + Ahead() * (car.wheelBase * 0.5f + fromRoot.z) + Right() * fromRoot.x;
}

CourseFrame PlanPose::RootIn(const CourseFrame& f, const GroundCar& car) const {
    const Vector2 r = Root(car);
    return f.At(r.x, r.y, heading);
}

AreaBox PlanPose::EnteredBy(const CourseFrame& f, const GroundCar& car, engine::Vector3 fromRoot,
                            float curvature, bool back, float reach) const {
    // Narrow across the point's way, so that the point's own part of the car enters first.
    constexpr float kAcross = 0.6f, kDepth = 0.5f, kStep = 0.01f;
    const Vector2 at = Of(car, fromRoot);
    // A point off the rear axle doesn't move along the heading in a turn, so a 1 cm roll finds its
    // direction.
    const Vector2 way =
        (Rolled(back ? -kStep : kStep, curvature).Of(car, fromRoot) - at).normalized();
    // Adding half the depth puts the near face, not the centre, at `reach`.
    const Vector2 c = at + way * (reach + kDepth * 0.5f);
    const float yaw = std::atan2(way.x, way.y) * Mathf::Rad2Deg;
    return GroundKit::TurnedBox(f, c.x, c.y, yaw, kAcross, kDepth, 0, GroundKit::kAreaHeight);
}

MarkStrip PlanPose::Across(const CourseFrame& f, Vector2 point, float half) const {
    return FloorStrip(f, point - Right() * half, point + Right() * half);
}

MarkStrip FloorStrip(const CourseFrame& f, Vector2 a, Vector2 b) {
    return {f.Point(a.x, a.y), f.Point(b.x, b.y), TestGroundDesc().lineWidth};
}

}  // namespace content
