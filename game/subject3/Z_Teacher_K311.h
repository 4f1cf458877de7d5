#pragma once
// The U-turn demonstration, in three routines: the approach ticked on the way to the junction
// (cut off if the car reaches "Area1" first), the way-out checklist shown 1 s after "Area1",
// and the U-turn from "Area2": a full left lock until the heading comes round to 180, which
// is then set exactly, the car keeping its speed, before the wheel is straightened. Each area
// starts its routine once.

#include "engine/core/Object.h"
#include "game/subject3/RoadDemoFrame.h"

class AreaCollider;

class Z_Teacher_K311 : public RoadDemoFrame {
  public:
    // The heading the U-turn ends on: the southbound road.
    static constexpr float kBackHeading = 180;

    Z_Teacher_K311();

    engine::Ref<AreaCollider> Area1, Area2;

    void Start() override;
    void InArea();
    void InArea2();

  protected:
    engine::Routine PlaySteps() override;
    engine::Routine PlayPart2();
    engine::Routine PlayPart3();

  private:
    // Turns the car to `heading`, keeping its speed.
    void SetHeading(float heading);

    bool part2Started_ = false;
    bool part3Started_ = false;
};
