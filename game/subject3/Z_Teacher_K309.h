#pragma once
// The school-zone demonstration.

#include "game/subject3/ZoneDemo.h"

class Z_Teacher_K309 : public ZoneDemo {
  public:
    Z_Teacher_K309();
};
