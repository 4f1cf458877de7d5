#include "content/subject2/RightAngleItem.h"

namespace content {

namespace {
constexpr float kAreaDepth = 0.5f;
// The signal is checked as the body reaches this far before the inner corner.
constexpr float kSignalBeforeCorner = 1.0f;
// The hand-over area lies this far along the road past the item.
constexpr float kHandOverPast = 3.0f;
}  // namespace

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

    AreaSpec inner{"line_zjzw/line_left", {}}, outer{"line_zjzw/line_right", {}};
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

    // Coaching: turn as the hood's corner covers the far line, straighten entering the exit
    // leg, the end at its far end.
    out.teacher.push_back({"Area1", {entryLeg(zi - 2.0f, zi - 1.5f)}});
    out.teacher.push_back({"Area2", {exitLeg(-h - 1.0f, -h - 0.5f)}});
    out.teacher.push_back({"Area3", {exitLeg(xe, xe + kAreaDepth)}});
    out.marks.push_back({"floot_line_1", {GroundKit::Mark(f, {h, h + lw, 0, zi})}, {}});
    out.marks.push_back({"floot_line_2", {GroundKit::Mark(f, {xe, h + lw, zo, zo + lw})}, {}});
    out.marks.push_back({"floot_line_3", {GroundKit::Mark(f, {xe, -h, zi - lw, zi})}, {}});

    out.extent = {xe - 1, h + 2, -1, zo + 2};
    return out;
}

}  // namespace content
