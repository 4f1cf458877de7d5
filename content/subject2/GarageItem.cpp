#include "content/subject2/GarageItem.h"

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

}  // namespace

ItemBuild GarageItem::Build(GroundKit& kit, const CourseFrame& f) {
    const GroundCar& car = kit.car;
    const Sizes s = SizesFor(car);
    const float lw = kit.lw(), half = kit.desc.roadWidth * 0.5f;
    const float H = GroundKit::kAreaHeight;
    // Across: the far edge (the road's far edge runs on into it), the lane, the mouth line,
    // the garage.
    const float xFar = -half, xMouth = xFar + s.laneWidth, xBack = xMouth + lw + s.garageDepth;
    // Along: the west control line, the garage, the east control line.
    const float run = car.frontOverhang + kRunPastControl;
    const float zWest = run, zG0 = zWest + lw + s.toControlLine + lw, zG1 = zG0 + s.garageWidth,
                zEast = zG1 + lw + s.toControlLine, zEnd = zEast + lw + run;
    const float zMid = (zG0 + zG1) * 0.5f;
    const float xIn = xMouth + lw;  // the garage's inside begins past the mouth line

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

    // Coaching, in the order its steps switch the areas on.
    auto box = [&](float x0, float x1, float z0, float z1) {
        return GroundKit::Box(f, {x0, x1, z0, z1}, 0, H);
    };
    out.teacher.push_back({"Area1", {lane(zG1, zG1 + 0.5f)}});
    out.teacher.push_back({"Area2", {box(xMouth - 1.0f, xMouth, zG1 - 0.3f, zG1 + 1.2f)}});
    out.teacher.push_back({"Area3", {box(xIn, xIn + 0.6f, zG0, zG1)}});
    out.teacher.push_back({"Area4", {box(xBack - 0.6f, xBack, zG0, zG1)}});
    out.teacher.push_back({"Area5", {box(xMouth - 0.8f, xMouth, zG0 - 1.0f, zG1 + 1.0f)}});
    out.teacher.push_back({"Area6", {lane(zWest, zWest + lw)}});
    out.teacher.push_back({"Area7", {box(xMouth - 1.0f, xMouth, zG0 - 1.2f, zG0 + 0.3f)}});
    out.teacher.push_back({"Area8", {box(xIn, xIn + 0.6f, zG0, zG1)}});
    out.teacher.push_back({"Area9", {box(xBack - 0.6f, xBack, zG0, zG1)}});
    out.teacher.push_back({"Area10", {lane(zG1 + 0.5f, zG1 + 1.0f)}});
    out.teacher.push_back({"Area11", {lane(zEnd - kAreaDepth, zEnd)}});
    out.marks.push_back(
        {"floot_line_1", {GroundKit::Mark(f, {xMouth, xMouth + lw, 0, zG0 - lw})}, {}});
    out.marks.push_back(
        {"floot_line_2", {GroundKit::Mark(f, {xFar, xMouth, zEast, zEast + lw})}, {}});
    out.marks.push_back(
        {"floot_line_3", {GroundKit::Mark(f, {xMouth, xBack + lw, zG1, zG1 + lw})}, {}});
    out.marks.push_back({"floot_line_4",
                         {GroundKit::Mark(f, {xMouth, xBack + lw, zG0 - lw, zG0}),
                          GroundKit::Mark(f, {xMouth, xBack + lw, zG1, zG1 + lw})},
                         {}});
    out.marks.push_back(
        {"floot_line_5", {GroundKit::Mark(f, {xFar - lw, xFar, zG0 - 2.0f, zG1 + 2.0f})}, {}});
    out.marks.push_back(
        {"floot_line_6", {GroundKit::Mark(f, {xFar, xMouth, zWest, zWest + lw})}, {}});
    out.marks.push_back(
        {"floot_line_7", {GroundKit::Mark(f, {xMouth, xBack + lw, zG0 - lw, zG0})}, {}});
    out.marks.push_back({"ui_mark_1", {}, {f.Point(xMouth, zG1)}});
    out.marks.push_back({"ui_mark_2", {}, {f.Point(xBack, zG0)}});
    out.marks.push_back({"ui_mark_3", {}, {f.Point(xMouth, zG0)}});
    out.marks.push_back({"ui_mark_4", {}, {f.Point(xBack, zG1)}});

    out.extent = {xFar - 2, xBack + 2, 0, zEnd};
    out.inside = {xIn, xBack, zG0, zG1};
    return out;
}

}  // namespace content
