#pragma once
// Lays out parallel parking in its frame (the bay right of the lane; mirrored, left of it): a
// lane of 1.5 car widths + 0.8 m beside a bay of (1.5 car lengths + 1 m) by (car width +
// 0.8 m), all between the lines' inner edges. Sensors: "line_right" over the bay's back, kerb
// and front lines, "line_left" over the lane's far edge, "line_cube" over all four bay lines;
// the exam's areas where a car stopped to reverse and a parked car leave them, and the
// coaching's areas and marks.

#include "content/subject2/GroundKit.h"
#include "content/subject2/PlanPose.h"

namespace content {

class ParallelItem {
  public:
    struct Sizes {
        float laneWidth, bayLength, bayWidth;
    };
    static Sizes SizesFor(const GroundCar& car) {
        return {1.5f * car.width + 0.8f, 1.5f * car.length + 1.0f, car.width + 0.8f};
    }
    // Where the lines lie in the item's frame, between their inner edges: the lane-side line
    // (x from xShared, `lw` wide), the bay across; the back line, the bay, the front line along.
    struct Layout {
        float lw, xShared, xBay0, xBay1, zBack, zBay0, zBay1, zFront;
    };
    static Layout LayoutFor(const GroundCar& car, float lineWidth);

    // The coached parallel parking, for the rear axle: along the lane past the bay to the
    // stop; back straight until the rear wheels are level with the bay's front corner; full
    // right lock through `angle`; straight back until the rear-left wheel meets the lane-side
    // line; full left lock back to the lane's heading, parked. Out on full left lock through
    // `outAngle`, the wheel straight, then one turn right back to the lane's heading.
    struct Park {
        float radius;   // full lock, at the rear axle
        float oneTurn;  // the wheel turned once round
        float angle, outAngle;
        PlanPose stop, turn, straighten, leftLock, parked, outStraight, lane;
    };
    static Park PlanPark(const GroundCar& car, float lineWidth);

    static ItemBuild Build(GroundKit& kit, const CourseFrame& frame);
};

}  // namespace content
