#pragma once
// The school-zone judge.

#include "game/subject3/ZoneJudge.h"

class Z_Exam_K309 : public ZoneJudge {
  public:
    Z_Exam_K309();
};
