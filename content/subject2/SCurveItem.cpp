#include "content/subject2/SCurveItem.h"

#include <algorithm>
#include <cmath>

namespace content {

using engine::Vector3;

namespace {

constexpr float kPaintStep = 2.5f;   // degrees per painted piece of an arc
constexpr float kSensorStep = 5.0f;  // degrees per sensor chord
constexpr float kAreaDepth = 0.5f;
constexpr float kHandOverPast = 3.0f;

Vector3 Dir(float compass) {
    const float a = compass * engine::Mathf::Deg2Rad;
    return {std::sin(a), 0, std::cos(a)};
}

}  // namespace

ItemBuild SCurveItem::Build(GroundKit& kit, const CourseFrame& f) {
    const TestGroundDesc::SCurve& sc = kit.desc.sCurve;
    const GroundCar& car = kit.car;
    const float lw = kit.lw(), width = sc.outerRadius - sc.innerRadius, half = width * 0.5f;
    const float rc = (sc.innerRadius + sc.outerRadius) * 0.5f, arc = sc.arc;
    const float straight = 1.5f * car.length;
    const float H = GroundKit::kAreaHeight;

    // Local points (x, 0, z): the first arc turns left about c1, the second right about c2.
    const Vector3 c1{-rc, 0, straight};
    const Vector3 c2 = c1 + Dir(90 - arc) * (2 * rc);
    const Vector3 p2 = c2 + Dir(270) * rc;  // the second arc's end, heading as at the entry
    // Compass angles (local) of each arc's sweep about its centre.
    const float a1From = 90, a1To = 90 - arc, a2From = 270 - arc, a2To = 270;
    auto world = [&](Vector3 local, float y = 0) { return f.Point(local.x, local.z, y); };

    ItemBuild out;
    out.frame = f;
    out.exit = f.At(p2.x, p2.z + straight);

    // Road.
    kit.Surface(f, {-half - lw, half + lw, 0, straight});
    kit.Surface(f, {p2.x - half - lw, p2.x + half + lw, p2.z, p2.z + straight});
    kit.paint.Arc(kit.asphalt, world(c1), rc, f.Compass(a1From), f.Compass(a1To), width + 2 * lw,
                  kPaintStep);
    kit.paint.Arc(kit.asphalt, world(c2), rc, f.Compass(a2From), f.Compass(a2To), width + 2 * lw,
                  kPaintStep);

    // Edge lines: painted smooth, sensed as chords.
    const float in = sc.innerRadius - lw * 0.5f, outR = sc.outerRadius + lw * 0.5f;
    AreaPlan left{"line_qxzw/line_left", {}}, right{"line_qxzw/line_right", {}};
    auto arcLine = [&](AreaPlan& a, Vector3 c, float r, float from, float to) {
        kit.paint.Arc(kit.yellow, world(c), r, f.Compass(from), f.Compass(to), lw, kPaintStep);
        ArcBoxes(a.boxes, world(c, GroundKit::kSensorLift), r, f.Compass(from), f.Compass(to),
                 kSensorStep, lw, GroundKit::kLineSensorHeight);
    };
    left.boxes.push_back(kit.Line(f, {-half - lw, -half, 0, straight}, kit.yellow));
    arcLine(left, c1, in, a1From, a1To);
    arcLine(left, c2, outR, a2From, a2To);
    left.boxes.push_back(
        kit.Line(f, {p2.x - half - lw, p2.x - half, p2.z, p2.z + straight}, kit.yellow));
    right.boxes.push_back(kit.Line(f, {half, half + lw, 0, straight}, kit.yellow));
    arcLine(right, c1, outR, a1From, a1To);
    arcLine(right, c2, in, a2From, a2To);
    right.boxes.push_back(
        kit.Line(f, {p2.x + half, p2.x + half + lw, p2.z, p2.z + straight}, kit.yellow));
    out.exam.push_back(left);
    out.exam.push_back(right);

    const float zEnd = p2.z + straight;
    auto exitStraight = [&](float z0, float z1) {
        return GroundKit::Box(f, {p2.x - half, p2.x + half, z0, z1}, 0, H);
    };
    out.exam.push_back({"Area1", {GroundKit::Box(f, {-half, half, 0, kAreaDepth}, 0, H)}});
    out.exam.push_back({"Area2", {exitStraight(zEnd - kAreaDepth, zEnd)}, false});
    out.exam.push_back({"Area3", {kit.AcrossRoad(out.exit, kHandOverPast)}, false});

    out.startPose = kit.PoseBefore(f, 3.0f);
    out.training = kit.TrainingBox(out.startPose);

    // Coaching: into the first arc, near its end, into the second, the end.
    auto acrossArc = [&](Vector3 c, float compass, float roadHeading) {
        const Vector3 p = c + Dir(compass) * rc;
        return GroundKit::TurnedBox(f, p.x, p.z, roadHeading, width, kAreaDepth, 0, H);
    };
    out.teacher.push_back(
        {"Area1", {GroundKit::Box(f, {-half, half, straight - 1.0f, straight - 0.5f}, 0, H)}});
    const float nearEnd = a1To + 15, intoSecond = a2From + 10;
    out.teacher.push_back({"Area2", {acrossArc(c1, nearEnd, nearEnd - 90)}});
    out.teacher.push_back({"Area3", {acrossArc(c2, intoSecond, intoSecond + 90)}});
    out.teacher.push_back({"Area4", {exitStraight(zEnd, zEnd + kAreaDepth)}});
    auto arcMark = [&](const char* name, Vector3 c, float r, float from, float to) {
        MarkPlan m{name, {}, {}};
        std::vector<AreaBox> chords;
        ArcBoxes(chords, world(c), r, f.Compass(from), f.Compass(to), kPaintStep, lw, 0);
        for (const AreaBox& b : chords) {
            const Vector3 along = b.rotation * Vector3{0, 0, b.size.z * 0.5f};
            m.strips.push_back({b.centre - along, b.centre + along, lw});
        }
        return m;
    };
    // With the rear axle on the centre line, a point of the body `ahead` of it and `right` of
    // it runs a circle about the arc's centre, `lead` degrees ahead of the axle.
    struct Trace {
        float radius, lead;
    };
    auto trace = [&](float right, float ahead, bool leftTurn) {
        const float radial = leftTurn ? rc + right : rc - right;
        return Trace{std::hypot(radial, ahead), std::atan2(ahead, radial) * engine::Mathf::Rad2Deg};
    };
    const CarMarkPlaces& m = car.marks;
    const float rootAhead = car.wheelBase * 0.5f;
    // The steering wheel's centre over the first line on the centre line; the bonnet's
    // front-left corner traces the first bend's line, the wiper's top the second's.
    out.marks.push_back(
        {"floot_line_1",
         {GroundKit::Mark(f, {m.steer.x - lw * 0.5f, m.steer.x + lw * 0.5f, 0, straight})},
         {}});
    const Trace corner = trace(m.frontL.x, rootAhead + m.frontL.z, true);
    const Trace wiper = trace(m.yugua.x, rootAhead + m.yugua.z, false);
    out.marks.push_back(
        arcMark("floot_line_2", c1, corner.radius, a1From - corner.lead, a1To - corner.lead));
    out.marks.push_back(
        arcMark("floot_line_3", c2, wiper.radius, a2From + wiper.lead, a2To + wiper.lead));

    // Extent: the straights and both arcs' outer edges.
    LocalRect e{-half - lw, half + lw, 0, zEnd};
    for (int i = 0; i <= 54; ++i) {
        const float t = static_cast<float>(i) / 54.0f;
        for (const auto& [c, a] : {std::pair{c1, a1From + (a1To - a1From) * t},
                                   std::pair{c2, a2From + (a2To - a2From) * t}}) {
            const Vector3 p = c + Dir(a) * (sc.outerRadius + lw);
            e.x0 = std::min(e.x0, p.x), e.x1 = std::max(e.x1, p.x);
            e.z0 = std::min(e.z0, p.z), e.z1 = std::max(e.z1, p.z);
        }
    }
    out.extent = {e.x0 - 1, e.x1 + 1, e.z0 - 1, e.z1 + 1};
    return out;
}

}  // namespace content
