#pragma once
// The straight-on demonstration: it drives straight through the junction on the head's
// throttle, looking left and right and touching the brake on the way; it never steers.

#include "game/subject3/RoadDemoFrame.h"

class Z_Teacher_K308 : public RoadDemoFrame {
  public:
    Z_Teacher_K308();

  protected:
    engine::Routine PlaySteps() override;
};
