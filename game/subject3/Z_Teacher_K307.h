#pragma once
// The left-turn demonstration.

#include "game/subject3/TurnDemo.h"

class Z_Teacher_K307 : public TurnDemo {
  public:
    Z_Teacher_K307();
};
