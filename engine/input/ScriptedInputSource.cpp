#include "engine/input/ScriptedInputSource.h"

#include <algorithm>

namespace engine {

ScriptedInputSource::Finger* ScriptedInputSource::FindFinger(int id) {
    for (Finger& f : fingers_)
        if (f.id == id && !f.ending) return &f;
    return nullptr;
}

bool ScriptedInputSource::IsTouching(int fingerId) const {
    for (const Finger& f : fingers_)
        if (f.id == fingerId && !f.ending) return true;
    return false;
}

void ScriptedInputSource::TouchDown(int fingerId, Vector2 position) {
    if (Finger* f = FindFinger(fingerId)) {
        f->position = position;
        f->moved = true;
        return;
    }
    fingers_.push_back({fingerId, position});
}

void ScriptedInputSource::TouchMove(int fingerId, Vector2 position) {
    if (Finger* f = FindFinger(fingerId)) {
        if (!(f->position == position)) f->moved = true;
        f->position = position;
    }
}

void ScriptedInputSource::EndTouch(int fingerId, bool canceled) {
    if (Finger* f = FindFinger(fingerId)) {
        f->ending = true;
        f->canceled = canceled;
    }
}

void ScriptedInputSource::TouchUp(int fingerId) {
    EndTouch(fingerId, false);
}

void ScriptedInputSource::TouchUp(int fingerId, Vector2 position) {
    TouchMove(fingerId, position);
    EndTouch(fingerId, false);
}

void ScriptedInputSource::TouchCancel(int fingerId) {
    EndTouch(fingerId, true);
}

void ScriptedInputSource::MouseMove(Vector2 position) {
    mousePresent_ = true;
    mouse_ = position;
}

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
    for (Finger& f : fingers_) {
        TouchPhase phase;
        if (f.began) {
            phase = TouchPhase::Began;
            f.began = false;
        } else if (f.ending) {
            phase = f.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
        } else {
            phase = f.moved ? TouchPhase::Moved : TouchPhase::Stationary;
        }
        f.moved = false;
        out.touches.push_back({f.id, f.position, phase});
    }
    std::erase_if(fingers_, [&](const Finger& f) {
        if (!f.ending) return false;
        for (const TouchReport& t : out.touches)
            if (t.fingerId == f.id &&
                (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled))
                return true;
        return false;
    });

    out.mousePresent = mousePresent_;
    out.mousePosition = mouse_;
    out.mouseHeld = mouseHeld_;
    out.mousePressed = mousePressed_;
    out.mouseReleased = mouseReleased_;
    mousePressed_.reset();
    mouseReleased_.reset();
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
