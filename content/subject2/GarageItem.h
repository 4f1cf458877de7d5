#pragma once
// Lays out reverse parking into a garage in its frame (the garage right of the lane, so that
// the first entry takes a right lock; mirrored, left of it): a lane 1.5 car lengths wide, a
// garage of (car width + 0.6 m) along it by (car length + 0.7 m) deep, control lines across
// the lane 1.5 car lengths from the garage's sides, all between the lines' inner edges. The
// entry is at the lane's end before the first control line; the road joins the lane along its
// far edge. Sensors: "line_left" and "line_right" over the garage lines and the lane edges of
// the entry half and of the far half; the exam's ten areas and the coaching's eleven.

#include "content/subject2/GroundKit.h"

namespace content {

class GarageItem {
  public:
    struct Sizes {
        float laneWidth, garageWidth, garageDepth, toControlLine;
    };
    static Sizes SizesFor(const GroundCar& car) {
        return {1.5f * car.length, car.width + 0.6f, car.length + 0.7f, 1.5f * car.length};
    }
    static ItemBuild Build(GroundKit& kit, const CourseFrame& frame);
};

}  // namespace content
