#include "content/subject2/ParallelItem.h"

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

}  // namespace

ItemBuild ParallelItem::Build(GroundKit& kit, const CourseFrame& f) {
    const GroundCar& car = kit.car;
    const Sizes s = SizesFor(car);
    const float lw = kit.lw(), hl = s.laneWidth * 0.5f;
    const float H = GroundKit::kAreaHeight, LH = GroundKit::kLineSensorHeight;
    // Across: the lane's far edge line, the lane, the lane-side bay line, the bay, the kerb line.
    const float xShared = hl, xBay0 = hl + lw, xBay1 = xBay0 + s.bayWidth;
    // Along: the back line, the bay, the front line.
    const float zBack = car.length + 1.0f, zBay0 = zBack + lw, zBay1 = zBay0 + s.bayLength,
                zFront = zBay1 + lw;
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

    // Coaching: pass the bay, stop to reverse, the rear-left wheel crossing into the bay, the
    // front-right wheel back into the lane, the end.
    const float zStop = zFront + 1.0f + rearToBody;
    out.teacher.push_back({"Area1", {lane(zBack - 0.5f, zBack)}});
    out.teacher.push_back({"Area2", {lane(zStop, zStop + kAreaDepth)}});
    out.teacher.push_back(
        {"Area3", {GroundKit::Box(f, {xBay0, xBay0 + 0.6f, zBay0, zBay1}, 0, H)}});
    out.teacher.push_back(
        {"Area4",
         {GroundKit::Box(f, {xShared - 0.6f, xShared, zBay0 + s.bayLength * 0.5f, zFront + 2.0f}, 0,
                         H)}});
    out.teacher.push_back({"Area5", {lane(z5, z5 + kAreaDepth)}});
    out.marks.push_back(
        {"floot_line_1", {GroundKit::Mark(f, {xShared, xShared + lw, zBay0, zBay1})}, {}});
    out.marks.push_back(
        {"floot_line_2", {GroundKit::Mark(f, {xShared, xBay1 + lw, zBay1, zFront})}, {}});
    out.marks.push_back({"floot_line_3",
                         {GroundKit::Mark(f, {xShared, xShared + lw, zBay1 - 1.0f, zFront}),
                          GroundKit::Mark(f, {xShared, xShared + 1.0f, zBay1, zFront})},
                         {}});
    out.marks.push_back(
        {"floot_line_4", {GroundKit::Mark(f, {xBay1, xBay1 + lw, zBay0, zBay1})}, {}});
    out.marks.push_back(
        {"floot_line_5", {GroundKit::Mark(f, {xShared, xShared + lw, zBay0, zFront})}, {}});
    // Screen marks stand where the learner looks: the bay's front corner by the lane, its
    // inner rear corner, the middle of the dashed line.
    out.marks.push_back({"ui_mark_1", {}, {f.Point(xShared, zFront)}});
    out.marks.push_back({"ui_mark_2", {}, {f.Point(xBay1, zBack)}});
    out.marks.push_back({"ui_mark_3", {}, {f.Point(xShared, (zBay0 + zBay1) * 0.5f)}});

    out.extent = {-hl - 2, xBay1 + 2, 0, zEnd};
    out.inside = {xBay0, xBay1, zBay0, zBay1};
    return out;
}

}  // namespace content
