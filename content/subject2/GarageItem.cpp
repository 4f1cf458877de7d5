#include "content/subject2/GarageItem.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

constexpr float kAreaDepth = 1.0f;
// Past each control line the lane runs on for the car's front overhang and this much more, so
// that a car with its front wheels over the line still stands on it.
constexpr float kRunPastControl = 2.5f;
// Area3 (and Area7) begin where the body's front stands once both front contact points are
// past the control line: the front overhang less this.
constexpr float kContactAhead = 0.05f;
// The zone before the mouth in which the body counts as not in the garage.
constexpr float kMouthZone = 1.5f;
// The end area keeps this clear of the mouth's side.
constexpr float kEndClear = 1.0f;
// The parked pose of the aid stands this far from the back line.
constexpr float kParkedFromBack = 0.35f;
// The control lines are painted dashed.
constexpr float kDash = 0.5f, kGap = 0.5f;

// The coached drive. The real car backs round on the geometry's full lock, and turns forwards
// out of the garage a little wider (the manual car's first gear and the automatic's creep
// differ by some centimetres either side of this).
constexpr float kBackAbove = 1.0f, kOutAbove = 1.015f;
// The turn into the garage ends with the rear axle this far before the mouth line.
constexpr float kTurnEndBeforeMouth = 0.3f;
// Stopped with both front wheels this far past the control line (the exam's rule).
constexpr float kPastControl = 0.6f;
// Parked this far from the back line.
constexpr float kParkedRoom = 0.35f;
// Coaching areas: the first prompt comes with the body this far before its stop; wheel areas
// are entered this far into a turn (degrees); the stop waits are armed this far before the
// stop; the end of a turn's prompt comes this many degrees early.
constexpr float kPromptBeforeStop = 2.0f, kIntoTurn = 30.0f, kBeforeStop = 0.05f,
                kBeforeTurnEnd = 3.0f;
// Floor lines across a mark's way reach this far either side.
constexpr float kLineHalf = 0.6f;
// Where the learner watches the gap between the rear wheel and the garage's front corner:
// this many degrees into the turn, along the side line this far in from the corner, which is
// what the mirror shows beside the wheel then with the mirrors at their default setting (the
// corner itself only crosses the picture's lower outer edge).
constexpr float kCornerWatched = 75.0f, kWatchedIn = 1.0f;

}  // namespace

GarageItem::Layout GarageItem::LayoutFor(const GroundCar& car, const TestGroundDesc& desc) {
    const Sizes s = SizesFor(car);
    const float lw = desc.lineWidth, xFar = -desc.roadWidth * 0.5f, xMouth = xFar + s.laneWidth;
    const float run = car.frontOverhang + kRunPastControl;
    const float zWest = run, zG0 = zWest + lw + s.toControlLine + lw, zG1 = zG0 + s.garageWidth;
    const float zEast = zG1 + lw + s.toControlLine;
    return {lw,  xFar, xMouth, xMouth + lw,      xMouth + lw + s.garageDepth, zWest,
            zG0, zG1,  zEast,  zEast + lw + run, (zG0 + zG1) * 0.5f};
}

GarageItem::Park GarageItem::PlanPark(const GroundCar& car, const TestGroundDesc& desc) {
    const Layout l = LayoutFor(car, desc);
    Park p{};
    p.radius = car.TurnRadius(GroundCar::kLockDegrees, kBackAbove);
    p.outRadius = car.TurnRadius(GroundCar::kLockDegrees, kOutAbove);
    const float R = p.radius, k = 1 / R, kOut = 1 / p.outRadius;
    const float laneX = l.xMouth - R - kTurnEndBeforeMouth;
    p.turn = {laneX, l.zMid + R, 0};
    p.stop = {laneX, std::max(p.turn.z, l.zEast + l.lw + kPastControl - car.wheelBase), 0};
    p.nearCorner = p.turn.Turned(kCornerWatched, k, true);
    p.turnEnd = p.turn.Turned(90, k, true);
    p.parked = {l.xBack - kParkedRoom - car.rearOverhang, l.zMid, -90};
    p.outLock = p.turnEnd;
    p.west = p.outLock.Turned(90, -kOut, false);
    // The second entry mirrors the first about the garage's middle, on the lane out west.
    p.westStop = {p.west.x, 2 * l.zMid - p.stop.z, -180};
    p.westTurn = {p.west.x, l.zMid - R, -180};
    p.westNearCorner = p.westTurn.Turned(kCornerWatched, -k, true);
    p.lane = p.outLock.Turned(90, kOut, false);
    return p;
}

ItemBuild GarageItem::Build(GroundKit& kit, const CourseFrame& f) {
    const GroundCar& car = kit.car;
    const float H = GroundKit::kAreaHeight;
    // Across: the far edge (the road's far edge runs on into it), the lane, the mouth line,
    // the garage. Along: the west control line, the garage, the east control line.
    const Layout l = LayoutFor(car, kit.desc);
    const float lw = l.lw, xFar = l.xFar, xMouth = l.xMouth, xBack = l.xBack, xIn = l.xIn;
    const float zWest = l.zWest, zG0 = l.zG0, zG1 = l.zG1, zEast = l.zEast, zEnd = l.zEnd,
                zMid = l.zMid;

    ItemBuild out;
    out.frame = f;
    out.exit = f.At(0, zEnd);

    kit.Surface(f, {xFar - lw, xMouth + lw, 0, zEnd});
    kit.Surface(f, {xMouth, xBack + lw, zG0 - lw, zG1 + lw});

    // Lines, halved at the garage's middle: the far edge, the near edge beside the mouth,
    // the garage's side and back lines.
    AreaPlan first{"line_dcrk/line_left", {}}, second{"line_dcrk/line_right", {}};
    first.boxes.push_back(kit.Line(f, {xFar - lw, xFar, 0, zMid}, kit.yellow));
    second.boxes.push_back(kit.Line(f, {xFar - lw, xFar, zMid, zEnd}, kit.yellow));
    first.boxes.push_back(kit.Line(f, {xMouth, xMouth + lw, 0, zG0 - lw}, kit.yellow));
    second.boxes.push_back(kit.Line(f, {xMouth, xMouth + lw, zG1 + lw, zEnd}, kit.yellow));
    first.boxes.push_back(kit.Line(f, {xMouth, xBack + lw, zG0 - lw, zG0}, kit.yellow));
    second.boxes.push_back(kit.Line(f, {xMouth, xBack + lw, zG1, zG1 + lw}, kit.yellow));
    first.boxes.push_back(kit.Line(f, {xBack, xBack + lw, zG0 - lw, zMid}, kit.yellow));
    second.boxes.push_back(kit.Line(f, {xBack, xBack + lw, zMid, zG1 + lw}, kit.yellow));
    out.exam.push_back(first);
    out.exam.push_back(second);
    for (float z : {zWest, zEast})
        kit.paint.Dashed(kit.yellow, f.Point(xFar, z + lw * 0.5f), f.Point(xMouth, z + lw * 0.5f),
                         lw, kDash, kGap);

    auto lane = [&](float z0, float z1) { return GroundKit::Box(f, {xFar, xMouth, z0, z1}, 0, H); };
    const AreaBox garage = GroundKit::Box(f, {xIn, xBack, zG0, zG1}, 0, H);
    const float z3 = zEast + lw + car.frontOverhang - kContactAhead;
    const float z7 = zWest - car.frontOverhang + kContactAhead;
    out.exam.push_back({"Area1", {lane(0.3f, 0.3f + 0.5f)}});
    out.exam.push_back({"Area2", {lane(zG1, zEast)}, false});
    out.exam.push_back({"Area3", {lane(z3, z3 + kAreaDepth)}, false});
    out.exam.push_back({"Area4", {lane(zEnd - kAreaDepth, zEnd)}, false});
    out.exam.push_back({"Area5", {garage}, false});
    out.exam.push_back(
        {"Area6", {GroundKit::Box(f, {xMouth - kMouthZone, xIn, zG0, zG1}, 0, H)}, false});
    out.exam.push_back({"Area7", {lane(z7 - kAreaDepth, z7)}, false});
    out.exam.push_back({"Area8", {garage}, false});
    out.exam.push_back({"Area9", {lane(zWest + lw, zG0 - kEndClear)}, false});
    out.exam.push_back({"Area10", {lane(zG1 + kEndClear, zEast)}, false});

    // The aid's pose: parked in the garage after the first entry, facing out.
    out.aidPose = f.At(xBack - kParkedFromBack - car.RootToRear(), zMid, -90);

    out.startPose = kit.PoseBefore(f, 3.0f);
    out.training = kit.TrainingBox(out.startPose);

    // Coaching, on the planned drive, in the order its steps switch the areas on: each floor
    // line lies where its step's car mark stands at the moment the prompt means (where a step
    // names no car mark, on the course line it names); each area is entered just before the
    // moment its step comes; each screen mark is the course point its mirror shows then.
    const Park p = PlanPark(car, kit.desc);
    const CarMarkPlaces& m = car.marks;
    const float k = 1 / p.radius, kOut = 1 / p.outRadius, half = car.track * 0.5f,
                r = car.wheelRadius;
    const engine::Vector3 rearRight{half, 0, -car.wheelBase * 0.5f},
        rearLeft{-half, 0, -car.wheelBase * 0.5f}, frontLeft{-half, 0, car.wheelBase * 0.5f};
    const engine::Vector3 bodyFront{0, 0, car.RootToBody()}, bodyRear{0, 0, -car.RootToRear()};
    const PlanPose inTurn = p.turn.Turned(kIntoTurn, k, true);
    const PlanPose endingTurn = p.turn.Turned(90 - kBeforeTurnEnd, k, true);
    const PlanPose outTurn = p.outLock.Turned(kIntoTurn, -kOut, false);
    const PlanPose westInTurn = p.westTurn.Turned(kIntoTurn, -k, true);
    const PlanPose westEnding = p.westTurn.Turned(90 - kBeforeTurnEnd, -k, true);
    const PlanPose lastTurn = p.outLock.Turned(kIntoTurn, kOut, false);
    const PlanPose stopping = p.parked.Rolled(0.5f, 0);
    auto at = [](const PlanPose& q, float along) { return q.Rolled(along, 0); };
    auto enter = [&](const char* name, const PlanPose& q, engine::Vector3 point, float curvature,
                     bool back, float reach) {
        out.teacher.push_back({name, {q.EnteredBy(f, car, point, curvature, back, reach)}});
    };
    enter("Area1", at(p.stop, -kPromptBeforeStop), bodyFront, 0, false, 0);
    enter("Area2", inTurn, rearRight, k, true, r);
    enter("Area3", endingTurn, rearLeft, k, true, r);
    enter("Area4", stopping, bodyRear, 0, true, 0);
    enter("Area5", outTurn, frontLeft, -kOut, false, r);
    enter("Area6", p.westStop, frontLeft, 0, false, r - kBeforeStop);
    enter("Area7", westInTurn, rearLeft, -k, true, r);
    enter("Area8", westEnding, bodyRear, -k, true, 0);
    enter("Area9", stopping, bodyRear, 0, true, 0);
    enter("Area10", lastTurn, bodyFront, kOut, false, 0);
    // Just past the exam's end area.
    out.teacher.push_back({"Area11", {lane(zEnd + 0.25f, zEnd + 0.75f)}});

    const engine::Vector2 mirrorIn = p.stop.Of(car, m.grassL);
    out.marks.push_back({"floot_line_1", {FloorStrip(f, {mirrorIn.x, 0}, mirrorIn)}, {}});
    out.marks.push_back({"floot_line_2",
                         {p.stop.Across(f, p.stop.Of(car, m.grassL), kLineHalf),
                          p.turn.Across(f, p.turn.Of(car, m.grassL), kLineHalf)},
                         {}});
    out.marks.push_back(
        {"floot_line_3", {GroundKit::Mark(f, {xMouth, xBack + lw, zG1, zG1 + lw})}, {}});
    const float parkedMirror = p.parked.Of(car, m.grassL).x;
    out.marks.push_back(
        {"floot_line_4", {FloorStrip(f, {parkedMirror, zG0}, {parkedMirror, zG1})}, {}});
    out.marks.push_back({"floot_line_5",
                         {p.outLock.Across(f, p.outLock.Of(car, m.carHead), car.width * 0.5f)},
                         {}});
    out.marks.push_back({"floot_line_6",
                         {p.westStop.Across(f, p.westStop.Of(car, m.grassL), kLineHalf),
                          p.westTurn.Across(f, p.westTurn.Of(car, m.grassL), kLineHalf)},
                         {}});
    out.marks.push_back(
        {"floot_line_7", {GroundKit::Mark(f, {xMouth, xBack + lw, zG0 - lw, zG0})}, {}});
    // The garage's front corners as the rear wheels come near them, its back corners as each
    // turn ends.
    auto sight = [&](const PlanPose& q, engine::Vector2 point, bool right) {
        return MirrorSight{f.Point(point.x, point.y), q.RootIn(f, car), right};
    };
    out.marks.push_back({"ui_mark_1", {}, sight(p.nearCorner, {xMouth + kWatchedIn, zG1}, true)});
    out.marks.push_back({"ui_mark_2", {}, sight(p.turnEnd, {xBack, zG0}, false)});
    out.marks.push_back(
        {"ui_mark_3", {}, sight(p.westNearCorner, {xMouth + kWatchedIn, zG0}, false)});
    out.marks.push_back({"ui_mark_4", {}, sight(p.turnEnd, {xBack, zG1}, true)});

    out.extent = {xFar - 2, xBack + 2, 0, zEnd};
    out.inside = {xIn, xBack, zG0, zG1};
    return out;
}

}  // namespace content
