#pragma once
// The pedestrian-crossing judge.

#include "game/subject3/ZoneJudge.h"

class Z_Exam_K314 : public ZoneJudge {
  public:
    Z_Exam_K314();
};
