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

    // A turn of the rear axle's middle: straight along x = laneX up to z = turnZ, then a
    // quarter circle of `radius` to the left, placed for equal room at the inner corner and
    // at the outer lines. `above` is the radius over the car's full lock.
    struct TurnPlan {
        float laneX, turnZ, radius;
    };
    static TurnPlan PlanTurn(const GroundCar& car, float above);
    // The coached turn locks fully: the real car turns a little wider than its geometry.
    static constexpr float kCoachAbove = 1.07f;
};

}  // namespace content
