#pragma once
// Where input comes from: the desktop host implements this over its window events; tests
// use ScriptedInputSource.

#include "engine/input/InputTypes.h"

namespace engine {

class InputSource {
  public:
    virtual ~InputSource() = default;
    // Called once at the start of every frame. `out` holds the previous report with its
    // events cleared; the source brings it up to date.
    virtual void Poll(InputSnapshot& out) = 0;
};

}  // namespace engine
