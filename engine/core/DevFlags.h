#pragma once
// Whether this run is for the system's developers (the desktop host's `--dev`): debug keys and
// test aids that the learner's screen must not offer read it. Off unless the host turns it on.
// It knows nothing of which aids exist.

namespace engine {

class DevFlags {
  public:
    static bool Enabled();
    static void SetEnabled(bool on);
};

}  // namespace engine
