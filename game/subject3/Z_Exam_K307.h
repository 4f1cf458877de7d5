#pragma once
// The left-turn judge: the approach in the `Left` lane with the left signal, a touch of the
// brake, both looks and under 30 km/h, judged at "Area1"; "Area2" past the turn opens the
// lane-entry check, and "Area3" judges the way out and ends the item.

#include "game/subject3/IntersectionJudge.h"

class Z_Exam_K307 : public IntersectionJudge {
  public:
    enum Line { kSpeedLine = 0, kSignalLine, kBrakeLine, kLookLeftLine, kLookRightLine, kLaneLine };

    Z_Exam_K307();

    void InArea(int index) override;
};
