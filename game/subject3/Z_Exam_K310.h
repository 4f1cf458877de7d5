#pragma once
// The bus-stop judge; its speed text names turning vehicles, as the item's rule table does.

#include "game/subject3/ZoneJudge.h"

class Z_Exam_K310 : public ZoneJudge {
  public:
    Z_Exam_K310();
};
