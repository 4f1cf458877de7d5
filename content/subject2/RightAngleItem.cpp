#include "content/subject2/RightAngleItem.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {
constexpr float kAreaDepth = 0.5f;
// The signal is checked as the body reaches this far before the inner corner.
constexpr float kSignalBeforeCorner = 1.0f;
// The hand-over area lies this far along the road past the item.
constexpr float kHandOverPast = 3.0f;
// The coaching's end lies this far along the road past the item's exit.
constexpr float kCoachEndPast = 0.75f;
// Floor lines across a mark's path reach this far either side of it.
constexpr float kCoachLineHalf = 0.6f;
}  // namespace

RightAngleItem::TurnPlan RightAngleItem::PlanTurn(const GroundCar& c, float above) {
    // Full lock of the inner front wheel; the tyres' half width and their reach ahead of the
    // axle at the outer front corner.
    constexpr float kTyreHalf = 0.095f, kTyreReach = 0.31f;
    const float w = RoadWidth(c), h = w * 0.5f, zi = 1.5f * c.length;
    const float r = c.TurnRadius(GroundCar::kLockDegrees, above);
    const float rIn = r - c.track * 0.5f - kTyreHalf;
    const float outX = r + c.track * 0.5f + kTyreHalf;
    const float rOut = std::hypot(outX, c.wheelBase + kTyreReach);
    // The largest equal room m: the inner tyre clears the corner by m, the outer ones the
    // far lines by m.
    float lo = 0, hi = 1, dx = 0, dz = 0;
    for (int i = 0; i < 40; ++i) {
        const float m = (lo + hi) * 0.5f;
        dx = std::max(0.0f, outX - w + m), dz = std::max(0.0f, rOut - w + m);
        (std::hypot(dx, dz) <= rIn - m ? lo : hi) = m;
    }
    dx = std::max(0.0f, outX - w + lo), dz = std::max(0.0f, rOut - w + lo);
    return {-h - dx + r, zi - dz, r};
}

ItemBuild RightAngleItem::Build(GroundKit& kit, const CourseFrame& f) {
    const GroundCar& car = kit.car;
    const float lw = kit.lw(), w = RoadWidth(car), h = w * 0.5f;
    const float leg = 1.5f * car.length;
    const float zi = leg;       // the inner corner, along the entry leg
    const float zo = leg + w;   // the outer edge of the exit leg
    const float xe = -h - leg;  // the exit, across
    const float H = GroundKit::kAreaHeight;

    ItemBuild out;
    out.frame = f;
    out.exit = f.At(xe, zi + h, -90);

    kit.Surface(f, {-h - lw, h + lw, 0, zo + lw});
    kit.Surface(f, {xe, h + lw, zi - lw, zo + lw});

    AreaPlan inner{"line_zjzw/line_left", {}}, outer{"line_zjzw/line_right", {}};
    inner.boxes.push_back(kit.Line(f, {-h - lw, -h, 0, zi}, kit.yellow));
    inner.boxes.push_back(kit.Line(f, {xe, -h, zi - lw, zi}, kit.yellow));
    outer.boxes.push_back(kit.Line(f, {h, h + lw, 0, zo + lw}, kit.yellow));
    outer.boxes.push_back(kit.Line(f, {xe, h + lw, zo, zo + lw}, kit.yellow));
    out.exam.push_back(inner);
    out.exam.push_back(outer);

    auto entryLeg = [&](float z0, float z1) { return GroundKit::Box(f, {-h, h, z0, z1}, 0, H); };
    auto exitLeg = [&](float x0, float x1) { return GroundKit::Box(f, {x0, x1, zi, zo}, 0, H); };
    out.exam.push_back({"Area1", {entryLeg(0, kAreaDepth)}});
    const float signal = zi - kSignalBeforeCorner;
    out.exam.push_back({"Area2", {entryLeg(signal, signal + kAreaDepth)}, false});
    out.exam.push_back({"Area3", {exitLeg(xe, xe + kAreaDepth)}, false});
    out.exam.push_back({"Area4", {kit.AcrossRoad(out.exit, kHandOverPast)}, false});

    out.startPose = kit.PoseBefore(f, 3.0f);
    out.training = kit.TrainingBox(out.startPose);

    // Coaching, for the rear axle's turn of the plan: the wiper's top runs over the first
    // floor line on the approach; the bonnet's front-left corner reaches the second as the
    // lock begins and stands over the third as the car comes parallel to the exit leg. The
    // straighten prompt comes entering the exit leg, the end just past the exam's end.
    const TurnPlan plan = PlanTurn(car, kCoachAbove);
    const CarMarkPlaces& m = car.marks;
    const float rootAhead = car.wheelBase * 0.5f;
    out.teacher.push_back({"Area1", {entryLeg(zi - 2.0f, zi - 1.5f)}});
    out.teacher.push_back({"Area2", {exitLeg(-h - 1.0f, -h - 0.5f)}});
    out.teacher.push_back({"Area3", {kit.AcrossRoad(out.exit, kCoachEndPast)}});
    const float wiperX = plan.laneX + m.yugua.x;
    out.marks.push_back({"floot_line_1",
                         {GroundKit::Mark(f, {wiperX - lw * 0.5f, wiperX + lw * 0.5f, 0, zi})},
                         {}});
    const float lockX = plan.laneX + m.frontL.x, lockZ = plan.turnZ + rootAhead + m.frontL.z;
    out.marks.push_back(
        {"floot_line_2",
         {GroundKit::Mark(f, {lockX - kCoachLineHalf, lockX + kCoachLineHalf, lockZ, lockZ + lw})},
         {}});
    // Parallel to the exit leg: facing -x, the car's left is -z.
    const float parX = plan.laneX - plan.radius - rootAhead - m.frontL.z;
    const float parZ = plan.turnZ + plan.radius + m.frontL.x;
    out.marks.push_back({"floot_line_3",
                         {GroundKit::Mark(f, {parX - 2 * kCoachLineHalf, parX + kCoachLineHalf,
                                              parZ - lw * 0.5f, parZ + lw * 0.5f})},
                         {}});

    out.extent = {xe - 1, h + 2, -1, zo + 2};
    return out;
}

}  // namespace content
