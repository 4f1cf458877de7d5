#pragma once
// The straight-line demonstration: it drives straight on, looking left and then right.

#include "game/subject3/RoadDemoFrame.h"

class Z_Teacher_K312 : public RoadDemoFrame {
  public:
    Z_Teacher_K312();

  protected:
    engine::Routine PlaySteps() override;
};
