#pragma once
// The meeting demonstration: 3 s after the countdown it speaks and drives off, steers towards
// the right of its lane and back to the road's heading, touches the brake and drives on.

#include "game/subject3/RoadDemoFrame.h"

class Z_Teacher_K304 : public RoadDemoFrame {
  public:
    Z_Teacher_K304();

  protected:
    engine::Routine PlaySteps() override;
};
