/*
 * Adds no steps: only the constructor's data sets it apart from JunctionTurnDemo.
 */
#pragma once
// The left-turn demonstration.

#include "game/subject3/JunctionTurnDemo.h"

class Z_Teacher_K307 : public JunctionTurnDemo {
  public:
    Z_Teacher_K307();
};
