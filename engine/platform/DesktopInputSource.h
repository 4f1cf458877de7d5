#pragma once
// The input source of the desktop: the window's mouse and keys as the touch screen of a phone.
//
// The left mouse button is finger 0 (down, move, up); the mouse is also the mouse (its
// position, the right and middle buttons, the wheel), but its left button is reported as the
// finger only, or the UI would take every click twice. Keys go to the key state, and the keys
// of a key-finger table also hold further fingers on named on-screen controls while they are
// down, so that a learner at a keyboard can steer, work the pedals and shift at once while the
// controls see ordinary touches. Window resizes reach the screen through the window itself.

#include <bitset>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/input/FingerSet.h"
#include "engine/input/InputSource.h"
#include "engine/platform/WindowEvent.h"

namespace engine {

class RectTransform;

// One row of a key-finger table: while `key` is down a finger presses on `control`.
struct KeyFinger {
    KeyCode key = KeyCode::None;
    // An object name, or a path of names ending in it ("SteeringWheel/Wheel"): the first
    // active object that matches and has a rect transform. Rows of the same key are tried in
    // order, so one key can work whichever of two controls is on screen.
    const char* control = "";
    // Where in the control's rect the finger presses, in fractions (0, 0 lower left).
    Vector2 at{0.5f, 0.5f};
    // Degrees per second the finger circles the rect's centre while held, anticlockwise when
    // positive: a drag round a wheel.
    float turn = 0;
    // When set, the finger slides to this point of the rect when the key goes up and lifts
    // one frame later (a slider that should spring back like a pedal).
    std::optional<Vector2> liftAt = std::nullopt;
};

class DesktopInputSource : public InputSource {
  public:
    explicit DesktopInputSource(std::span<const KeyFinger> table = {});

    // Takes one event of the window (or of a test).
    void OnWindowEvent(const WindowEvent& e);
    void Poll(InputSnapshot& out) override;

    // Finger id of a table row (finger 0 is the mouse).
    static int FingerOf(size_t row) { return static_cast<int>(row) + 1; }

  private:
    enum class Stage { Idle, Held, Sliding };
    struct Hold {
        Stage stage = Stage::Idle;
        Ref<RectTransform> control;
        Vector2 offset;  // from the rect's centre, when pressed
        float angle = 0;
        Vector2 last;
    };

    void UpdateKeyFingers(const std::bitset<kKeyCount>& down);
    void ReleaseAll();

    std::vector<KeyFinger> table_;
    std::vector<Hold> holds_;
    FingerSet fingers_;
    bool mousePresent_ = false;
    Vector2 mouse_;
    bool leftDown_ = false;
    std::bitset<3> mouseHeld_, mousePressed_, mouseReleased_;
    float scroll_ = 0;
    std::bitset<kKeyCount> keysHeld_, keysPressed_, keysReleased_;
};

// The first active object matching a name or a path of names ending in it, as a rect; null
// when there is none.
RectTransform* FindActiveControl(std::string_view nameOrPath);

}  // namespace engine
