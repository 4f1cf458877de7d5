#pragma once
// The right-turn demonstration.

#include "game/subject3/TurnDemo.h"

class Z_Teacher_K315 : public TurnDemo {
  public:
    Z_Teacher_K315();
};
