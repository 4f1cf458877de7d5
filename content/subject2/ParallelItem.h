#pragma once
// Lays out parallel parking in its frame (the bay right of the lane; mirrored, left of it): a
// lane of 1.5 car widths + 0.8 m beside a bay of (1.5 car lengths + 1 m) by (car width +
// 0.8 m), all between the lines' inner edges. Sensors: "line_right" over the bay's back, kerb
// and front lines, "line_left" over the lane's far edge, "line_cube" over all four bay lines;
// the exam's areas where a car stopped to reverse and a parked car leave them, and the
// coaching's areas and marks.

#include "content/subject2/GroundKit.h"

namespace content {

class ParallelItem {
  public:
    struct Sizes {
        float laneWidth, bayLength, bayWidth;
    };
    static Sizes SizesFor(const GroundCar& car) {
        return {1.5f * car.width + 0.8f, 1.5f * car.length + 1.0f, car.width + 0.8f};
    }
    static ItemBuild Build(GroundKit& kit, const CourseFrame& frame);
};

}  // namespace content
