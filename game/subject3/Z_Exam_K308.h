#pragma once
// The straight-on judge: the approach in the `Center` lane with a touch of the brake, both
// looks and under 30 km/h, judged at "Area1"; no signal step. "Area2" across the junction
// judges the way out and ends the item.

#include "game/subject3/IntersectionJudge.h"

class Z_Exam_K308 : public IntersectionJudge {
  public:
    enum Line { kSpeedLine = 0, kBrakeLine, kLookLeftLine, kLookRightLine, kLaneLine };

    Z_Exam_K308();
};
