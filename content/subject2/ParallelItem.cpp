#include "content/subject2/ParallelItem.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

constexpr float kAreaDepth = 1.0f;
// Area2 is entered once the rear axle is this far past the bay's front line; a car stops to
// reverse with its rear axle this far past it, and Area3/Area4 begin this far beyond that
// car's bumper.
constexpr float kArea2RearAxle = 0.5f;
constexpr float kStopRearAxle = 1.4f;
constexpr float kBeyondStopped = 1.5f;
// The end and hand-over areas follow at these distances past Area3.
constexpr float kEndPast = 4.0f, kHandOverPast = 8.0f;
// The lane-side bay line is painted dashed.
constexpr float kDash = 0.5f, kGap = 0.5f;

// The coached drive. The lane keeps the body this far from the lane-side line.
constexpr float kLaneGap = 0.43f;
// The rear axle stops this far past the bay's front line: past the exam's Area2 (half a metre),
// short of its Area3, with the bay's front corner come up into the right mirror's picture at
// the mirrors' default setting.
constexpr float kStopPastFront = 2.3f;
// Parked: the body this far from the back line, and the rear axle this far short of the bay's
// middle across, so that the rear swinging out on the way out keeps clear of the kerb line.
constexpr float kParkedRearRoom = 0.5f, kParkedInward = 0.1f;
// The coached turns run this much wider than the geometry's (the real car's).
constexpr float kCoachAbove = 1.03f;
// The steering wheel turned once round of its 540 degrees to full lock.
constexpr float kOneTurnShare = 360.0f / 540.0f;
// Coaching areas are entered this far before the moment they stand for; the step-2 wait is
// armed this far before the stop; floor lines across a mark's way reach this far either side.
constexpr float kBeforeStop = 0.05f, kLineHalf = 0.6f;

}  // namespace

ParallelItem::Layout ParallelItem::LayoutFor(const GroundCar& car, float lw) {
    const Sizes s = SizesFor(car);
    const float hl = s.laneWidth * 0.5f;
    const float zBack = car.length + 1.0f, zBay0 = zBack + lw, zBay1 = zBay0 + s.bayLength;
    return {lw, hl, hl + lw, hl + lw + s.bayWidth, zBack, zBay0, zBay1, zBay1 + lw};
}

ParallelItem::Park ParallelItem::PlanPark(const GroundCar& car, float lw) {
    const Layout l = LayoutFor(car, lw);
    Park p{};
    p.radius = car.TurnRadius(GroundCar::kLockDegrees, kCoachAbove);
    p.oneTurn = car.TurnRadius(GroundCar::kLockDegrees * kOneTurnShare, kCoachAbove);
    const float R = p.radius, half = car.track * 0.5f;
    const float laneX = l.xShared - car.width * 0.5f - kLaneGap;
    // The rear-left wheel meets the dashed line's middle at the end of the straight; the left
    // lock from there takes the rear axle to the bay's middle less the inward share.
    const float line = l.xShared + lw * 0.5f;
    const float target = (l.xBay0 + l.xBay1) * 0.5f - kParkedInward;
    const float c = std::clamp((R + line - target) / (R - half), 0.2f, 1.0f);
    p.angle = std::acos(c) * engine::Mathf::Rad2Deg;
    const float sn = std::sqrt(1 - c * c);
    const float straight = std::max(0.0f, (line + half * c - laneX - R * (1 - c)) / sn);
    const float along = 2 * R * sn + straight * c;
    const float parkedZ = l.zBay0 + kParkedRearRoom + car.rearOverhang;
    p.turn = {laneX, parkedZ + along, 0};
    p.stop = {laneX, std::max(p.turn.z, l.zFront + kStopPastFront), 0};
    p.straighten = p.turn.Turned(p.angle, 1 / R, true);
    p.leftLock = p.straighten.Rolled(-straight, 0);
    p.parked = p.leftLock.Turned(p.angle, -1 / R, true);
    // Out: left lock, then one turn right, back on the lane's line.
    const float across = p.parked.x - laneX;
    p.outAngle =
        std::acos(std::clamp(1 - across / (R + p.oneTurn), -1.0f, 1.0f)) * engine::Mathf::Rad2Deg;
    p.outStraight = p.parked.Turned(p.outAngle, -1 / R, false);
    p.lane = p.outStraight.Turned(p.outAngle, 1 / p.oneTurn, false);
    return p;
}

ItemBuild ParallelItem::Build(GroundKit& kit, const CourseFrame& f) {
    const GroundCar& car = kit.car;
    const Sizes s = SizesFor(car);
    const float lw = kit.lw(), hl = s.laneWidth * 0.5f;
    const float H = GroundKit::kAreaHeight, LH = GroundKit::kLineSensorHeight;
    // Across: the lane's far edge line, the lane, the lane-side bay line, the bay, the kerb line.
    // Along: the back line, the bay, the front line.
    const Layout l = LayoutFor(car, lw);
    const float xShared = l.xShared, xBay0 = l.xBay0, xBay1 = l.xBay1;
    const float zBack = l.zBack, zBay0 = l.zBay0, zBay1 = l.zBay1, zFront = l.zFront;
    const float rearToBody = car.wheelBase + car.frontOverhang - GroundCar::kBodyBehindBumper;
    const float z2 = zFront + kArea2RearAxle + rearToBody;
    const float z3 = zFront + kStopRearAxle + car.wheelBase + car.frontOverhang + kBeyondStopped;
    const float z5 = z3 + kEndPast, z6 = z3 + kHandOverPast, zEnd = z6 + kAreaDepth + 2.0f;

    ItemBuild out;
    out.frame = f;
    out.exit = f.At(0, zEnd);

    kit.Surface(f, {-hl - lw, hl + lw, 0, zEnd});
    kit.Surface(f, {xShared, xBay1 + lw, zBack, zFront});

    // Lines: the lane's far edge and (outside the bay) its near edge, the bay's four lines.
    AreaPlan far{"line_cftc/line_left", {kit.Line(f, {-hl - lw, -hl, 0, zEnd}, kit.yellow)}};
    kit.Line(f, {xShared, xShared + lw, 0, zBack}, kit.yellow);
    kit.Line(f, {xShared, xShared + lw, zFront, zEnd}, kit.yellow);
    AreaPlan bay{"line_cftc/line_right", {}};
    bay.boxes.push_back(kit.Line(f, {xShared, xBay1 + lw, zBack, zBay0}, kit.yellow));
    bay.boxes.push_back(kit.Line(f, {xBay1, xBay1 + lw, zBack, zFront}, kit.yellow));
    bay.boxes.push_back(kit.Line(f, {xShared, xBay1 + lw, zBay1, zFront}, kit.yellow));
    kit.paint.Dashed(kit.yellow, f.Point(xShared + lw * 0.5f, zBay0),
                     f.Point(xShared + lw * 0.5f, zBay1), lw, kDash, kGap);
    AreaPlan cube{"line_cftc/line_cube", bay.boxes, false};
    cube.boxes.push_back(
        GroundKit::Box(f, {xShared, xBay0, zBay0, zBay1}, GroundKit::kSensorLift, LH));
    out.exam.push_back(far);
    out.exam.push_back(bay);
    out.exam.push_back(cube);

    auto lane = [&](float z0, float z1) { return GroundKit::Box(f, {-hl, hl, z0, z1}, 0, H); };
    out.exam.push_back({"Area1", {lane(0.5f, 0.5f + kAreaDepth)}});
    out.exam.push_back({"Area2", {lane(z2, z2 + kAreaDepth)}, false});
    out.exam.push_back({"Area3", {lane(z3, z3 + kAreaDepth)}, false});
    out.exam.push_back({"Area4", {lane(z3, z3 + kAreaDepth)}, false});
    out.exam.push_back({"Area5", {lane(z5, z5 + kAreaDepth)}, false});
    out.exam.push_back({"Area6", {lane(z6, z6 + kAreaDepth)}, false});

    out.startPose = kit.PoseBefore(f, 3.0f);
    out.training = kit.TrainingBox(out.startPose);

    // Coaching, on the planned drive: each floor line lies where its step's car mark stands
    // at the moment the prompt means (where a step names no car mark, on the course point it
    // names); each area is entered just before the moment its step comes; each screen mark is
    // the course point its mirror shows at that step's pose.
    const Park p = PlanPark(car, lw);
    const CarMarkPlaces& m = car.marks;
    const float half = car.track * 0.5f, wheelBack = -car.wheelBase * 0.5f,
                wheelFront = car.wheelBase * 0.5f;
    const float bodyFront = car.RootToBody() - car.wheelBase * 0.5f;
    const float stopFront = p.stop.z + car.wheelBase * 0.5f + bodyFront;
    const PlanPose midLeftLock = p.leftLock.Turned(p.angle * 0.5f, -1 / p.radius, true);
    const PlanPose midOut = p.parked.Turned(p.outAngle * 0.5f, -1 / p.radius, false);
    out.teacher.push_back({"Area1", {lane(zBack - 0.5f, zBack)}});
    out.teacher.push_back({"Area2", {lane(stopFront - kBeforeStop, stopFront + kAreaDepth)}});
    out.teacher.push_back({"Area3",
                           {midLeftLock.EnteredBy(f, car, {-half, 0, wheelBack}, -1 / p.radius,
                                                  true, car.wheelRadius)}});
    out.teacher.push_back(
        {"Area4",
         {midOut.EnteredBy(f, car, {half, 0, wheelFront}, -1 / p.radius, false, car.wheelRadius)}});
    // Just past the exam's hand-over area, which ends the item.
    out.teacher.push_back({"Area5", {lane(z6 + kAreaDepth + 0.25f, z6 + kAreaDepth + 0.75f)}});

    const engine::Vector2 wiper = p.stop.Of(car, m.yugua);
    const engine::Vector2 onLine = p.leftLock.Of(car, {-half, 0, wheelBack});
    const float lineX = xShared + lw * 0.5f;
    out.marks.push_back(
        {"floot_line_1",
         {FloorStrip(f, {wiper.x, 0}, wiper),
          FloorStrip(f, {lineX, onLine.y - kLineHalf}, {lineX, onLine.y + kLineHalf})},
         {}});
    out.marks.push_back(
        {"floot_line_2", {GroundKit::Mark(f, {xShared, xBay1 + lw, zBay1, zFront})}, {}});
    const engine::Vector2 rearRight = p.turn.Of(car, {half, 0, wheelBack});
    out.marks.push_back({"floot_line_3",
                         {FloorStrip(f, {rearRight.x - 0.3f, p.turn.z}, {xShared + lw, p.turn.z})},
                         {}});
    const float sideX = p.parked.Of(car, m.carL).x;
    const float sideHalf = (car.length - 0.2f) * 0.5f;
    const engine::Vector2 side = p.parked.Root(car);
    out.marks.push_back({"floot_line_4",
                         {FloorStrip(f, {sideX, side.y - sideHalf}, {sideX, side.y + sideHalf})},
                         {}});
    out.marks.push_back(
        {"floot_line_5", {p.outStraight.Across(f, p.outStraight.Of(car, m.yugua), kLineHalf)}, {}});
    // The bay's front corner by the lane at the stop (right mirror); its inner back corner by
    // the lane coming into the left mirror as the first turn ends; as the rear-left wheel meets
    // the dashed line, that line is too near to show there, and the back line's middle is
    // where the learner sees the bay.
    auto sight = [&](const PlanPose& at, engine::Vector2 point, bool right) {
        return MirrorSight{f.Point(point.x, point.y), at.RootIn(f, car), right};
    };
    out.marks.push_back({"ui_mark_1", {}, sight(p.stop, {xShared, zFront}, true)});
    out.marks.push_back({"ui_mark_2", {}, sight(p.straighten, {xBay0, zBay0}, false)});
    out.marks.push_back(
        {"ui_mark_3", {}, sight(p.leftLock, {(xBay0 + xBay1) * 0.5f, zBack + lw * 0.5f}, false)});

    out.extent = {-hl - 2, xBay1 + 2, 0, zEnd};
    out.inside = {xBay0, xBay1, zBay0, zBay1};
    return out;
}

}  // namespace content
