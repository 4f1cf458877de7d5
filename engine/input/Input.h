#pragma once
// The input facade. `InputSystem` polls the installed source at the start of every frame
// (before pointer dispatch and every Update); `Input` reads what it saw.
//
// Mouse simulation: while simulation is on (the default) the first touch also drives mouse
// button 0 and the mouse position, so code that reads "the primary pointer" works with a
// finger as with a mouse. Axes: "Mouse X" and "Mouse Y" are the primary pointer's movement
// this frame in pixels times 0.1; "Horizontal" and "Vertical" read -1, 0 or 1 from the arrow
// keys and A/D, S/W; "Mouse ScrollWheel" the wheel delta.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/InputSource.h"

namespace engine {

class ScriptedInputSource;

class InputSystem : public RuntimeSystem {
  public:
    InputSystem();
    ~InputSystem() override;

    int Order() const override { return -200; }
    void OnInput(Runtime& rt) override;

    // The source polled every frame; none means no input at all.
    void SetSource(std::shared_ptr<InputSource> source);
    InputSource* source() const { return source_.get(); }
    // Installs a fresh scripted source and returns it (tests).
    ScriptedInputSource& UseScriptedSource();

    bool simulateMouseWithTouches() const { return simulateMouse_; }
    void SetSimulateMouseWithTouches(bool on) { simulateMouse_ = on; }

    // This frame's state.
    const std::vector<Touch>& touches() const { return touches_; }
    const InputSnapshot& snapshot() const { return snapshot_; }
    Vector2 mousePosition() const { return mousePosition_; }
    bool mouseHeld(int button) const;
    bool mouseDown(int button) const;
    bool mouseUp(int button) const;
    Vector2 pointerDelta() const { return pointerDelta_; }
    bool keyHeld(KeyCode k) const;
    bool keyDown(KeyCode k) const;
    bool keyUp(KeyCode k) const;

  private:
    void Update();

    std::shared_ptr<InputSource> source_;
    InputSnapshot snapshot_;
    std::vector<Touch> touches_;
    std::vector<Touch> previousTouches_;
    bool simulateMouse_ = true;
    bool simulatedHeld_ = false, simulatedWasHeld_ = false;
    Vector2 mousePosition_;
    Vector2 previousMousePosition_;
    bool hadMouse_ = false;
    Vector2 pointerDelta_;
};

// Static view of the current runtime's input (neutral when no InputSystem exists).
struct Input {
    static int touchCount();
    // The touch at `index` in the touch list (a default touch when out of range).
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    static Vector2 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static float mouseScrollDelta();

    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name) { return GetAxis(name); }

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();
};

}  // namespace engine
