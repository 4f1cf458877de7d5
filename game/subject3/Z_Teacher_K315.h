/*
 * Declares a junction demonstration that adds only a constructor to JunctionTurnDemo.
 */
#pragma once
// The right-turn demonstration.

#include "game/subject3/JunctionTurnDemo.h"

class Z_Teacher_K315 : public JunctionTurnDemo {
  public:
    Z_Teacher_K315();
};
