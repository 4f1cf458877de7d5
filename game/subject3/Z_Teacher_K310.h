#pragma once
// The bus-stop demonstration.

#include "game/subject3/ZoneDemo.h"

class Z_Teacher_K310 : public ZoneDemo {
  public:
    Z_Teacher_K310();
};
