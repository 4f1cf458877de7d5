/*
 * Turns rectangles and poses in a course frame into painted strips, sensor boxes and check areas,
 * and lays plain road between two frames. The box helpers work out centre and size in local x and
 * z and leave the way to world space to CourseFrame. Painting goes into one shared batch under the
 * ids the GroundKit constructor registers. RouteBetween works out a list of road steps without
 * painting, and LayRoad paints such a list, carrying its frame from piece to piece; both take left
 * and right in the starting frame's sense.
 */
#include "content/subject2/GroundKit.h"

#include <algorithm>
#include <cmath>

#include "content/course/CourseSolids.h"

namespace content {

using engine::Quaternion;
using engine::Vector3;

namespace {

// Headings closer than this count as the same.
constexpr float kHeadingTolerance = 0.5f;
// The closing road runs this far past the farther of its two ends before it turns round.
constexpr float kTurnRoundMargin = 2.0f;
// Plain roads' arcs are painted in pieces of at most this many degrees.
constexpr float kRoadArcStep = 3.0f;

// Compares the short way round the circle, so 359.8 and 0 match.
bool Near(float a, float b) {
    return std::fabs(engine::Mathf::DeltaAngle(a, b)) < kHeadingTolerance;
}

// Degrees clockwise from +z towards +x: (0, 1) gives 0 and (1, 0) gives 90.
float CompassOf(Vector3 v) {
    return std::atan2(v.x, v.z) * engine::Mathf::Rad2Deg;
}

}  // namespace

GroundCar GroundCar::From(const CarModel& m) {
    // Filled by position, so the order must follow GroundCar's fields. The rear overhang is the
    // rest of the length: 4.4 long with wheelbase 2.6 and front overhang 0.8 leaves 1.0.
    return {m.length,        m.width,
            m.wheelBase,     m.track,
            m.frontOverhang, m.length - m.wheelBase - m.frontOverhang,
            m.wheelRadius,   MarkPlaces(RigDimensions(m))};
}

float GroundCar::TurnRadius(float degrees, float above) const {
    // The quotient reaches from the turning centre to the inner wheels; half the track more
    // reaches the axle's middle. With wheelbase 2.6, track 1.5 and 38 degrees: 3.33 + 0.75 = 4.08.
    return above * (wheelBase / std::tan(degrees * engine::Mathf::Deg2Rad) + track * 0.5f);
}

// The description, car and paint batch are held by reference and must outlive the kit.
GroundKit::GroundKit(const TestGroundDesc& d, const GroundCar& c, PaintBatch& p,
                     engine::Transform* s)
    : desc(d), car(c), paint(p), solids(s) {
    asphalt = paint.AddPaint("Asphalt", engine::Color::FromBytes(0x4A, 0x4C, 0x50), 0.006f);
    white = paint.AddPaint("WhiteLine", engine::Color{0.94f, 0.94f, 0.92f, 1}, 0.012f);
    yellow = paint.AddPaint("YellowLine", engine::Color{0.96f, 0.78f, 0.10f, 1}, 0.014f);
    // The same colour as the flat asphalt, so that slabs and painted road match.
    roadSolid = SolidPaint("RampAsphalt", engine::Color::FromBytes(0x4A, 0x4C, 0x50));
    markPaint = SolidPaint("CoachMark", engine::Color{1.0f, 0.35f, 0.05f, 1});
}

AreaBox GroundKit::Box(const CourseFrame& f, LocalRect r, float y0, float height) {
    const float x = (r.x0 + r.x1) * 0.5f, z = (r.z0 + r.z1) * 0.5f;
    // Raised by half the height so that the underside sits at y0; the corners may come in either
    // order.
    return {f.Point(x, z, y0 + height * 0.5f),
            {std::fabs(r.x1 - r.x0), height, std::fabs(r.z1 - r.z0)},
            Quaternion::Euler(0, f.heading, 0)};
}

AreaBox GroundKit::TurnedBox(const CourseFrame& f, float x, float z, float localYaw, float across,
                             float along, float y0, float height) {
    return {f.Point(x, z, y0 + height * 0.5f),
            {across, height, along},
            Quaternion::Euler(0, f.Heading(localYaw), 0)};
}

AreaBox GroundKit::Line(const CourseFrame& f, LocalRect r, int paintId) {
    const float z = (r.z0 + r.z1) * 0.5f, x = (r.x0 + r.x1) * 0.5f;
    // The longer side gives the strip's direction and the shorter its width; a square runs along
    // z.
    const bool alongZ = std::fabs(r.z1 - r.z0) >= std::fabs(r.x1 - r.x0);
    if (alongZ)
        paint.Strip(paintId, f.Point(x, r.z0), f.Point(x, r.z1), std::fabs(r.x1 - r.x0));
    else
        paint.Strip(paintId, f.Point(r.x0, z), f.Point(r.x1, z), std::fabs(r.z1 - r.z0));
    return Box(f, r, kSensorLift, kLineSensorHeight);
}

MarkStrip GroundKit::Mark(const CourseFrame& f, LocalRect r) {
    const float z = (r.z0 + r.z1) * 0.5f, x = (r.x0 + r.x1) * 0.5f;
    if (std::fabs(r.z1 - r.z0) >= std::fabs(r.x1 - r.x0))
        return {f.Point(x, r.z0), f.Point(x, r.z1), std::fabs(r.x1 - r.x0)};
    return {f.Point(r.x0, z), f.Point(r.x1, z), std::fabs(r.z1 - r.z0)};
}

void GroundKit::Surface(const CourseFrame& f, LocalRect r) {
    const float x = (r.x0 + r.x1) * 0.5f;
    paint.Strip(asphalt, f.Point(x, r.z0), f.Point(x, r.z1), std::fabs(r.x1 - r.x0));
}

CourseFrame GroundKit::PoseBefore(const CourseFrame& f, float gap) const {
    // The gap is measured from the bumper, not the root: gap 2 with the bumper 2.2 ahead of the
    // root puts the root 4.2 before the entry.
    return f.At(0, -gap - car.RootToBumper());
}

AreaBox GroundKit::TrainingBox(const CourseFrame& pose) const {
    // Entered right after the car leaves its start pose.
    constexpr float kAhead = 0.3f, kDepth = 1.0f;
    return TurnedBox(pose, 0, car.RootToBumper() + kAhead + kDepth * 0.5f, 0,
                     desc.roadWidth + 2 * lw(), kDepth, 0, kAreaHeight);
}

AreaBox GroundKit::AcrossRoad(const CourseFrame& f, float ahead, float depth) const {
    return Box(f, {-desc.roadWidth * 0.5f, desc.roadWidth * 0.5f, ahead, ahead + depth}, 0,
               kAreaHeight);
}

CourseFrame LayRoad(GroundKit& kit, CourseFrame f, const std::vector<RoadStep>& steps) {
    const float half = kit.desc.roadWidth * 0.5f, lw = kit.lw();
    for (const RoadStep& s : steps) {
        if (s.kind == RoadStep::Kind::Straight) {
            kit.Surface(f, {-half - lw, half + lw, 0, s.value});
            for (float side : {-1.0f, 1.0f}) {
                const float x = side * (half + lw * 0.5f);
                kit.paint.Strip(kit.white, f.Point(x, 0), f.Point(x, s.value), lw);
            }
            f = f.At(0, s.value);
            continue;
        }
        const bool left = s.kind == RoadStep::Kind::Left;
        const float r = s.value;
        const Vector3 centre = f.Point(left ? -r : r, 0);
        const float a0 = CompassOf(f.origin - centre);
        // A mirrored frame swaps the sides, so its left turn sweeps clockwise in the world.
        const bool worldLeft = left != f.mirror;
        const float a1 = a0 + (worldLeft ? -90.0f : 90.0f);
        kit.paint.Arc(kit.asphalt, centre, r, a0, a1, kit.desc.roadWidth + 2 * lw, kRoadArcStep);
        // Each line is centred half its width outside the lane, which keeps roadWidth clear
        // between the inner edges. The radius must exceed half + lw, or the inner edge passes the
        // centre.
        for (float off : {-(half + lw * 0.5f), half + lw * 0.5f})
            kit.paint.Arc(kit.white, centre, r + off, a0, a1, lw, kRoadArcStep);
        f = f.At(left ? -r : r, r, left ? -90.0f : 90.0f);
    }
    return f;
}

bool RouteBetween(const CourseFrame& from, const CourseFrame& to, float radius,
                  std::vector<RoadStep>& steps) {
    // Each failure below returns before adding a step, so false leaves the list empty.
    steps.clear();
    const Vector3 p = to.origin - from.origin;
    const float sx = Vector3::Dot(p, from.Right()), sz = Vector3::Dot(p, from.Ahead());
    float turn = CourseFrame::Normalize(to.heading - from.heading);
    if (from.mirror) turn = CourseFrame::Normalize(-turn);
    auto straight = [&](float length) {
        // Also drops the slightly negative lengths the checks below let through.
        if (length > 1e-3f) steps.push_back({RoadStep::Kind::Straight, length});
    };
    const RoadStep left{RoadStep::Kind::Left, radius}, right{RoadStep::Kind::Right, radius};
    if (Near(turn, 0)) {
        // No S-bend is tried: the target must lie ahead and within 1 cm of the line.
        if (std::fabs(sx) > 1e-2f || sz < 0) return false;
        straight(sz);
        return true;
    }
    if (Near(turn, 270) || Near(turn, 90)) {
        const bool isLeft = Near(turn, 270);
        // The corner uses up one radius in each direction. With radius 10 and a target 25 ahead
        // and 30 to the right: 15 straight, right turn, 20 straight.
        const float a = sz - radius, c = (isLeft ? -sx : sx) - radius;
        if (a < -1e-3f || c < -1e-3f) return false;
        straight(a);
        steps.push_back(isLeft ? left : right);
        straight(c);
        return true;
    }
    if (Near(turn, 180)) {
        const bool isLeft = sx < 0;
        // Two quarter turns already move the road two radii sideways, so a closer target fails.
        const float c = std::fabs(sx) - 2 * radius;
        if (c < -1e-3f) return false;
        const float a = std::max(sz, 0.0f) + kTurnRoundMargin;
        straight(a);
        steps.push_back(isLeft ? left : right);
        straight(c);
        steps.push_back(isLeft ? left : right);
        // With radius 8 and a target 30 left and 12 ahead: 14 out, left, 14 across, left, 2 back.
        straight(a - sz);
        return true;
    }
    return false;
}

}  // namespace content
