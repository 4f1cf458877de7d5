#pragma once
// What the desktop window reports of the mouse and the keyboard, in the engine's terms (no
// window-system type): the window's event pump makes them, the desktop input source reads them.

#include "engine/core/Math.h"
#include "engine/input/InputTypes.h"

namespace engine {

struct WindowEvent {
    enum class Type {
        MouseDown,
        MouseUp,
        MouseMove,
        MouseWheel,
        KeyDown,  // key repeats are not reported
        KeyUp,
        FocusLost,  // everything held is let go
    };
    Type type = Type::MouseMove;
    Vector2 position;  // mouse events: pixels from the bottom left of the screen
    int button = 0;    // 0 left, 1 right, 2 middle
    float wheel = 0;   // steps, positive away from the user
    KeyCode key = KeyCode::None;
};

}  // namespace engine
