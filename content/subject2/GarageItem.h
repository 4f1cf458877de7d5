#pragma once
// Lays out reverse parking into a garage in its frame (the garage right of the lane, so that
// the first entry takes a right lock; mirrored, left of it): a lane 1.5 car lengths wide, a
// garage of (car width + 0.6 m) along it by (car length + 0.7 m) deep, control lines across
// the lane 1.5 car lengths from the garage's sides, all between the lines' inner edges. The
// entry is at the lane's end before the first control line; the road joins the lane along its
// far edge. Sensors: "line_left" and "line_right" over the garage lines and the lane edges of
// the entry half and of the far half; the exam's ten areas and the coaching's eleven.

#include "content/subject2/GroundKit.h"
#include "content/subject2/PlanPose.h"

namespace content {

class GarageItem {
  public:
    struct Sizes {
        float laneWidth, garageWidth, garageDepth, toControlLine;
    };
    static Sizes SizesFor(const GroundCar& car) {
        return {1.5f * car.length, car.width + 0.6f, car.length + 0.7f, 1.5f * car.length};
    }
    // Where the lines lie in the item's frame, between their inner edges: across, the lane's
    // far edge, the mouth line (from xMouth, `lw` wide), the garage's inside from xIn to its
    // back line at xBack; along, the west control line, the garage from zG0 to zG1, the east
    // control line, the lane's end.
    struct Layout {
        float lw, xFar, xMouth, xIn, xBack, zWest, zG0, zG1, zEast, zEnd, zMid;
    };
    static Layout LayoutFor(const GroundCar& car, const TestGroundDesc& desc);

    // The coached reverse parking, for the rear axle: along the lane past the east control line
    // to the stop; back straight to the turn; full right lock through 90 degrees into the
    // garage's middle, straight back to parked; forward to where the turn ended, full left
    // lock into the lane westwards, on to the west stop; back to the second turn, full left
    // lock in, parked again; out with full right lock and on along the lane.
    struct Park {
        float radius;     // full lock backing, at the rear axle
        float outRadius;  // full lock forwards
        PlanPose stop, turn, nearCorner, turnEnd, parked, outLock, west, westStop, westTurn,
            westNearCorner, lane;
    };
    static Park PlanPark(const GroundCar& car, const TestGroundDesc& desc);

    static ItemBuild Build(GroundKit& kit, const CourseFrame& frame);
};

}  // namespace content
