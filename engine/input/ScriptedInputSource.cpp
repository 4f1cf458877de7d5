/*
 * Collects touch, mouse and key calls between frames and turns them into one InputSnapshot per
 * Poll. Each call updates a held state and sets an edge bit (pressed or released) that lasts until
 * Poll copies it out. A press and release that fall between two polls would cancel out, so the
 * release is carried over to the following poll. Touches are handed to the FingerSet, while mouse
 * and keys each keep their own bitsets here.
 */
#include "engine/input/ScriptedInputSource.h"

#include <algorithm>

namespace engine {

bool ScriptedInputSource::IsTouching(int fingerId) const {
    return fingers_.IsTouching(fingerId);
}

void ScriptedInputSource::TouchDown(int fingerId, Vector2 position) {
    fingers_.Press(fingerId, position);
}

void ScriptedInputSource::TouchMove(int fingerId, Vector2 position) {
    fingers_.Move(fingerId, position);
}

void ScriptedInputSource::TouchUp(int fingerId) {
    fingers_.Lift(fingerId);
}

// The move comes first so that the finger ends at the given position; once lifted it could no
// longer be dragged there.
void ScriptedInputSource::TouchUp(int fingerId, Vector2 position) {
    fingers_.Move(fingerId, position);
    fingers_.Lift(fingerId);
}

void ScriptedInputSource::TouchCancel(int fingerId) {
    fingers_.Lift(fingerId, true);
}

void ScriptedInputSource::MouseMove(Vector2 position) {
    mousePresent_ = true;
    mouse_ = position;
}

// A button outside 0 to 2 is ignored. Pressing again before the next Poll cancels a delayed
// release, so the button simply stays held.
void ScriptedInputSource::MouseDown(int button) {
    if (button < 0 || button > 2) return;
    mousePresent_ = true;
    if (!mouseHeld_[button]) mousePressed_[button] = true;
    mouseHeld_[button] = true;
    mouseLateRelease_[button] = false;
}

void ScriptedInputSource::MouseUp(int button) {
    if (button < 0 || button > 2 || !mouseHeld_[button]) return;
    if (mousePressed_[button]) {
        mouseLateRelease_[button] = true;  // seen held for one frame first
    } else {
        mouseHeld_[button] = false;
        mouseReleased_[button] = true;
    }
}

void ScriptedInputSource::KeyDown(KeyCode key) {
    size_t k = static_cast<size_t>(key);
    if (k >= kKeyCount) return;
    if (!keysHeld_[k]) keysPressed_[k] = true;
    keysHeld_[k] = true;
}

void ScriptedInputSource::KeyUp(KeyCode key) {
    size_t k = static_cast<size_t>(key);
    if (k >= kKeyCount || !keysHeld_[k]) return;
    keysHeld_[k] = false;
    keysReleased_[k] = true;
}

void ScriptedInputSource::Poll(InputSnapshot& out) {
    out.screenReported = screenSet_;
    out.screenSize = screen_;
    out.touches.clear();
    fingers_.Report(out.touches);

    out.mousePresent = mousePresent_;
    out.mousePosition = mouse_;
    out.mouseHeld = mouseHeld_;
    out.mousePressed = mousePressed_;
    out.mouseReleased = mouseReleased_;
    mousePressed_.reset();
    mouseReleased_.reset();
    // Runs after the snapshot is filled: a click within one frame reads pressed and held now, then
    // released and no longer held at the next Poll.
    for (int b = 0; b < 3; ++b) {
        if (mouseLateRelease_[b]) {
            mouseLateRelease_[b] = false;
            mouseHeld_[b] = false;
            mouseReleased_[b] = true;
        }
    }
    out.scrollDelta = scroll_;
    scroll_ = 0;

    out.keysHeld = keysHeld_ | (keysPressed_ & keysReleased_);
    out.keysPressed = keysPressed_;
    out.keysReleased = keysReleased_ & ~out.keysHeld;
    // A key tapped within one frame reads held and pressed now, released next frame.
    std::bitset<kKeyCount> late = keysPressed_ & keysReleased_;
    keysPressed_.reset();
    keysReleased_ = late;
}

}  // namespace engine
