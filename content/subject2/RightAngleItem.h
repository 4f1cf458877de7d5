#pragma once
// Lays out the right-angle turn in its frame (a left turn; mirrored, a right one): a road of
// wheelbase + 1 m between the lines' inner edges, two legs of 1.5 car lengths, one L-shaped
// yellow line round each corner (the sensors "line_left" round the inner corner and
// "line_right" round the outer one), and the exam's and the coaching's areas.

#include "content/subject2/GroundKit.h"

namespace content {

class RightAngleItem {
  public:
    static ItemBuild Build(GroundKit& kit, const CourseFrame& frame);
    // Road width between the lines' inner edges.
    static float RoadWidth(const GroundCar& car) { return car.wheelBase + 1.0f; }
};

}  // namespace content
