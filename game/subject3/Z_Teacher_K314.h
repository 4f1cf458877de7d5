#pragma once
// The pedestrian-crossing demonstration.

#include "game/subject3/ZoneDemo.h"

class Z_Teacher_K314 : public ZoneDemo {
  public:
    Z_Teacher_K314();
};
