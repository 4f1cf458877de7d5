#pragma once
// The right-turn judge: the left-turn judge with right for left (the right signal, the
// `Right` lane) and two areas: "Area1" judges the approach, "Area2" past the turn the way out.

#include "game/subject3/IntersectionJudge.h"

class Z_Exam_K315 : public IntersectionJudge {
  public:
    enum Line { kSpeedLine = 0, kSignalLine, kBrakeLine, kLookLeftLine, kLookRightLine, kLaneLine };

    Z_Exam_K315();
};
