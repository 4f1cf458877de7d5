#pragma once
// An input source driven by code: tests put fingers down, move them and lift them, press
// mouse buttons and keys; each call takes effect at the next frame's input phase.

#include <vector>

#include "engine/input/FingerSet.h"
#include "engine/input/InputSource.h"

namespace engine {

class ScriptedInputSource : public InputSource {
  public:
    void SetScreenSize(float width, float height) {
        screen_ = {width, height};
        screenSet_ = true;
    }

    // Touches. A finger lifted in the same frame it went down ends one frame later, so that
    // both phases are seen.
    void TouchDown(int fingerId, Vector2 position);
    void TouchMove(int fingerId, Vector2 position);
    void TouchUp(int fingerId);
    void TouchUp(int fingerId, Vector2 position);
    void TouchCancel(int fingerId);
    bool IsTouching(int fingerId) const;

    // Mouse (button 0 left, 1 right, 2 middle).
    void MouseMove(Vector2 position);
    void MouseDown(int button = 0);
    void MouseUp(int button = 0);
    void Scroll(float delta) { scroll_ += delta; }

    // Keys.
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);

    void Poll(InputSnapshot& out) override;

  private:
    Vector2 screen_{1920, 1080};
    bool screenSet_ = false;
    FingerSet fingers_;
    bool mousePresent_ = false;
    Vector2 mouse_;
    std::bitset<3> mouseHeld_, mousePressed_, mouseReleased_, mouseLateRelease_;
    float scroll_ = 0;
    std::bitset<kKeyCount> keysHeld_, keysPressed_, keysReleased_;
};

}  // namespace engine
