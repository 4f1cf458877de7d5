#pragma once
// The overtaking demonstration: out into the left lane with the left signal and a look left,
// a look to the right, then back with the right signal and a look right, over three
// checklists.

#include "game/subject3/RoadDemoFrame.h"

class Z_Teacher_K313 : public RoadDemoFrame {
  public:
    Z_Teacher_K313();

  protected:
    engine::Routine PlaySteps() override;
};
