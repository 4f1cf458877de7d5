#pragma once
// The lane-change demonstration: the left signal, a look to the left from the driver's seat,
// then, seen from behind the car, a left lock and a right lock into the left lane.

#include "game/subject3/RoadDemoFrame.h"

class Z_Teacher_K306 : public RoadDemoFrame {
  public:
    Z_Teacher_K306();

  protected:
    engine::Routine PlaySteps() override;
};
