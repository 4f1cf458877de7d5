#pragma once
// The demonstration of the three zone items: after the head it ticks "30码内", looks left and
// right, taps the brake and drives on; it never steers. The items differ in their title, the
// drive-off value and two waits.

#include <string>
#include <string_view>

#include "game/subject3/RoadDemoFrame.h"

class ZoneDemo : public RoadDemoFrame {
  public:
    struct Timing {
        float afterSpeedTick;  // s after "30码内" is ticked
        float afterBrake;      // s after the brake, before the end
    };

    ZoneDemo(std::string_view item, std::string title, float driveOff, Timing timing);

  protected:
    engine::Routine PlaySteps() override;

  private:
    Timing timing_;
};
