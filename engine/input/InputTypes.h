#pragma once
// Value types of the input layer: touches, keys, and the snapshot an input source reports
// once per frame.

#include <bitset>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen. Positions are screen pixels, origin bottom-left, y up.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 rawPosition;    // where the finger first touched down
    Vector2 deltaPosition;  // since the previous frame; zero when the touch began
    TouchPhase phase = TouchPhase::Began;
};

// clang-format off
enum class KeyCode : uint16_t {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Tab, Backspace,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};
// clang-format on
inline constexpr size_t kKeyCount = static_cast<size_t>(KeyCode::Count);

// A touch as a source reports it; the input layer adds the deltas.
struct TouchReport {
    int fingerId = 0;
    Vector2 position;
    TouchPhase phase = TouchPhase::Began;
};

// What a source saw since its previous report. Edges ("pressed", "released") are kept
// apart from the held state so that a press and release within one frame is not lost.
struct InputSnapshot {
    bool screenReported = false;  // the source knows the screen size
    Vector2 screenSize{1920, 1080};
    std::vector<TouchReport> touches;  // in the order the fingers went down
    bool mousePresent = false;
    Vector2 mousePosition;
    std::bitset<3> mouseHeld, mousePressed, mouseReleased;
    float scrollDelta = 0;
    std::bitset<kKeyCount> keysHeld, keysPressed, keysReleased;

    void ClearEvents() {
        touches.clear();
        mousePressed.reset();
        mouseReleased.reset();
        keysPressed.reset();
        keysReleased.reset();
        scrollDelta = 0;
    }
};

}  // namespace engine
