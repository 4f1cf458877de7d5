#pragma once
// The judge of the three zone items (school zone, bus stop, pedestrian crossing): one stage of
// four lines, judged at "Area1": a light touch of the brake, a look to the left and one to the
// right (both report the same text), and under 30 km/h as the car enters the area. The items
// differ only in their title and the speed text.

#include <string>
#include <string_view>

#include "game/subject3/RoadJudgeFrame.h"

class ZoneJudge : public RoadJudgeFrame {
  public:
    // Checklist lines, the same in the judge and the demonstration.
    enum Line { kBrakeLine = 0, kLookLeftLine = 1, kLookRightLine = 2, kSpeedLine = 3 };

    static std::vector<std::string> Steps();

    ZoneJudge(std::string_view item, std::string title, std::string speedText);
};
