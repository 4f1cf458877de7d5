#pragma once
// The fingers an input source holds down, and the phase each reports per frame: a finger
// reports Began in the frame after it went down, Moved or Stationary while held, and Ended
// (or Canceled) once after it was lifted, even when it went down and up between two reports.
// An id pressed again while its earlier finger has yet to report its end is a new finger that
// begins in the frame after that end.

#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputTypes.h"

namespace engine {

class FingerSet {
  public:
    void Reserve(size_t n) { fingers_.reserve(n); }
    bool IsTouching(int id) const;
    // Puts a finger down; a finger already down moves there instead.
    void Press(int id, Vector2 at);
    void Move(int id, Vector2 to);
    void Lift(int id, bool canceled = false);
    // Appends this frame's report of every finger and forgets the lifted ones.
    void Report(std::vector<TouchReport>& out);

  private:
    struct Finger {
        int id = 0;
        Vector2 position;
        bool began = true;
        bool moved = false;
        bool ending = false;
        bool canceled = false;
        bool reported = false;  // its end went out
    };
    Finger* Find(int id);
    std::vector<Finger> fingers_;  // in the order they went down
};

}  // namespace engine
