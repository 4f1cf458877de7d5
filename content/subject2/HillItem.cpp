#include "content/subject2/HillItem.h"

#include <cmath>

#include "content/course/CourseSolids.h"

namespace content {

using engine::Vector3;

namespace {

// Zones around the pole line, along the lane: the bumper on the line within 15 cm, within
// 50 cm before or behind it, or farther (two 2 m boxes).
constexpr float kOnLine = 0.15f, kNear = 0.5f, kOutLength = 2.0f;
constexpr float kZoneHeight = 4.0f, kZoneBelow = 1.0f;
// The start pose: the right wheel centres this far from the right edge line.
constexpr float kStartFromEdge = 0.2f;
// The road-edge target: this wide outwards from the edge line's inner edge and this high.
constexpr float kEdgeTargetWidth = 1.0f, kEdgeTargetHeight = 1.0f;
// The ramps are wider than the lane, so that a wheel off the line still has road under it.
constexpr float kShoulder = 1.2f;
constexpr float kSlabThickness = 0.5f;
// The white guide line's outer edge lies this far inside the yellow edge line.
constexpr float kGuideInside = 0.30f;
// Tolerance lines either side of the pole line, thinner than the lines the car is judged by.
constexpr float kToleranceLineWidth = 0.08f;
constexpr float kPoleHeight = 1.4f, kPoleOut = 0.6f;
// The coached stop's prompt to move off comes as the bumper is this far short of the pole
// line, so that it stands while the learner stops.
constexpr float kCoachArriveBefore = 0.05f;

struct Stretch {
    float z0, z1;
};

}  // namespace

float HillItem::SurfaceAt(const TestGroundDesc::Hill& h, float z) {
    const float top = h.grade * h.up;
    const float foot = h.approach, crest = foot + h.up, fall = crest + h.crest,
                farFoot = fall + h.down;
    if (z <= foot || z >= farFoot) return 0;
    if (z < crest) return (z - foot) * h.grade;
    if (z <= fall) return top;
    return top * (farFoot - z) / h.down;
}

float HillItem::PoleLine(const TestGroundDesc::Hill& h, float carLength) {
    // 1.5 car lengths up the slope from its foot, measured along the slope.
    return h.approach + 1.5f * carLength / std::sqrt(1 + h.grade * h.grade);
}

ItemBuild HillItem::Build(GroundKit& kit, const CourseFrame& given) {
    // The hill keeps its edge on the right on both courses.
    CourseFrame f = given;
    f.mirror = false;
    const TestGroundDesc::Hill& h = kit.desc.hill;
    const GroundCar& car = kit.car;
    const float lw = kit.lw(), half = kit.desc.roadWidth * 0.5f;
    const float foot = h.approach, crest = foot + h.up, fall = crest + h.crest,
                farFoot = fall + h.down, end = farFoot + h.runOut;
    const float pole = PoleLine(h, car.length);
    auto y = [&](float z) { return SurfaceAt(h, z); };
    const Stretch stretches[] = {
        {0, foot}, {foot, crest}, {crest, fall}, {fall, farFoot}, {farFoot, end}};

    ItemBuild out;
    out.frame = given;
    out.exit = given.At(0, end);  // the road on keeps the course's sense

    // Road: flat lane paint on the ground, solid slabs for the ramps and the crest.
    kit.Surface(f, {-half - lw, half + lw, 0, foot});
    kit.Surface(f, {-half - lw, half + lw, farFoot, end});
    for (const Stretch& s : {stretches[1], stretches[2], stretches[3]})
        SolidSlab("HillRamp", kit.solids, f.Point(0, s.z0, y(s.z0)), f.Point(0, s.z1, y(s.z1)),
                  kit.desc.roadWidth + 2 * (lw + kShoulder), kSlabThickness, kit.roadSolid);

    // Edge lines over every stretch (yellow); their sensors follow the slopes.
    AreaPlan left{"line_bpqb/line_left", {}}, right{"line_bpqb/line_right", {}};
    for (const Stretch& s : stretches) {
        for (float side : {-1.0f, 1.0f}) {
            const float x = side * (half + lw * 0.5f);
            const Vector3 a = f.Point(x, s.z0, y(s.z0)), b = f.Point(x, s.z1, y(s.z1));
            kit.paint.Strip(kit.yellow, a, b, lw);
            const Vector3 lift{0, GroundKit::kSensorLift, 0};
            (side < 0 ? left : right)
                .boxes.push_back(BoxAlong(a + lift, b + lift, lw, GroundKit::kLineSensorHeight));
        }
    }
    out.exam.push_back(left);
    out.exam.push_back(right);
    // The white line marking the 30 cm band along the right edge, over the up slope.
    const float guide = half - kGuideInside - lw * 0.5f;
    kit.paint.Strip(kit.white, f.Point(guide, foot, y(foot)), f.Point(guide, crest, y(crest)), lw);
    // The pole line across the lane, thin tolerance lines 50 cm either side, and the poles.
    kit.paint.Strip(kit.yellow, f.Point(-half, pole, y(pole)), f.Point(half, pole, y(pole)), lw);
    for (float d : {-kNear, kNear})
        kit.paint.Strip(kit.white, f.Point(-half, pole + d, y(pole + d)),
                        f.Point(half, pole + d, y(pole + d)), kToleranceLineWidth);
    for (float side : {-1.0f, 1.0f}) {
        const Vector3 foot3 = f.Point(side * (half + lw + kPoleOut), pole, y(pole));
        SolidBox("HillPole", kit.solids, foot3 + Vector3{0, kPoleHeight * 0.5f, 0},
                 {0.12f, kPoleHeight, 0.12f}, engine::Quaternion::identity(), kit.markPaint);
    }

    // Stop zones, for the front bumper.
    auto zone = [&](const char* name, float from, float to) {
        AreaPlan a{name, {}};
        a.boxes.push_back(GroundKit::Box(f, {-half - lw, half + lw, pole + from, pole + to},
                                         y(pole + from) - kZoneBelow, kZoneHeight));
        return a;
    };
    out.exam.push_back(zone("Area_stop30cm", -kOnLine, kOnLine));
    out.exam.push_back(zone("Area_stopBack50cm", -kNear, -kOnLine));
    out.exam.push_back(zone("Area_stopFront50cm", kOnLine, kNear));
    AreaPlan outZone = zone("Area_stopOut", -kNear - kOutLength, -kNear);
    outZone.boxes.push_back(zone("", kNear, kNear + kOutLength).boxes[0]);
    out.exam.push_back(outZone);

    // The road edge the side rays must hit: its face on the right edge line's inner edge,
    // lying on the up slope.
    AreaPlan edge{"Area_Left", {}};
    edge.plain = true;
    edge.layer = kRoadEdgeLayer;
    {
        const float x = half + kEdgeTargetWidth * 0.5f;
        const Vector3 a = f.Point(x, foot, 0), b = f.Point(x, crest, y(crest));
        edge.boxes.push_back(BoxAlong(a, b, kEdgeTargetWidth, kEdgeTargetHeight));
    }
    out.exam.push_back(edge);

    // Start, end and hand-over areas.
    constexpr float kDepth = 1.0f;
    out.exam.push_back(
        {"Area1",
         {GroundKit::Box(f, {-half, half, foot - kDepth, foot}, 0, GroundKit::kAreaHeight)}});
    out.exam.push_back(
        {"Area2",
         {GroundKit::Box(f, {-half, half, farFoot, farFoot + kDepth}, 0, GroundKit::kAreaHeight)}});
    AreaPlan handOver{"Area3",
                      {GroundKit::Box(f, {-half, half, end - 2 * kDepth, end - kDepth}, 0,
                                      GroundKit::kAreaHeight)}};
    handOver.active = false;
    out.exam.push_back(handOver);

    // Start pose on the approach, the right wheels 20 cm from the edge line.
    out.startPose = f.At(half - kStartFromEdge - car.track * 0.5f, 1.0f + car.RootToRear());
    out.training = kit.TrainingBox(out.startPose);

    // Coaching. The wiper's top runs over the first floor line while the car keeps its start
    // line; the left mirror's lower edge stands over the second one with the bumper on the
    // pole line (on the slope, so the mark's height moves its foot back down the hill). The
    // stop prompt's area is entered just before that, the end just past the exam's end.
    auto across = [&](float z0, float z1) {
        return GroundKit::Box(f, {-half, half, z0, z1}, y(z0) - kZoneBelow, kZoneHeight);
    };
    const float laneX = half - kStartFromEdge - car.track * 0.5f;
    const float slope = std::atan(h.grade);
    const CarMarkPlaces& m = car.marks;
    const float mirrorLine =
        pole - (car.RootToBumper() - m.grassL.z) * std::cos(slope) - m.grassL.y * std::sin(slope);
    out.teacher.push_back({"Area1", {across(foot, foot + kDepth)}});
    const float arrive = pole - kCoachArriveBefore - GroundCar::kBodyBehindBumper;
    out.teacher.push_back({"Area2", {across(arrive, arrive + kDepth)}});
    out.teacher.push_back({"Area3", {across(farFoot + kDepth, farFoot + 2 * kDepth)}});
    const float wiperX = laneX + m.yugua.x;
    out.marks.push_back({"floot_line_1", {{f.Point(wiperX, 0), f.Point(wiperX, foot), lw}}, {}});
    out.marks.push_back({"floot_line_2",
                         {{f.Point(-half, mirrorLine, y(mirrorLine)),
                           f.Point(half, mirrorLine, y(mirrorLine)), lw}},
                         {}});

    out.extent = {-half - 3, half + 3, 0, end};
    return out;
}

}  // namespace content
