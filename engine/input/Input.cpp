/*
 * Turns what the input source reports into per-frame state, and answers static queries from it.
 * Each Update() clears the old events, polls the source, matches touches with the previous frame's
 * to get their movement, and then lets the first touch or the real mouse drive the primary
 * pointer. Presses and releases last for one Update(), so it must run once a frame, ahead of the
 * code that reads them. The static functions look up the current runtime's system on each call and
 * give neutral values when there is none.
 */
#include "engine/input/Input.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/platform/Screen.h"

namespace engine {

InputSystem::InputSystem() = default;
InputSystem::~InputSystem() = default;

void InputSystem::SetSource(std::shared_ptr<InputSource> source) {
    source_ = std::move(source);
}

ScriptedInputSource& InputSystem::UseScriptedSource() {
    auto s = std::make_shared<ScriptedInputSource>();
    // Taken before the move empties s; it stays valid until the source is replaced, as source_
    // then holds the object.
    ScriptedInputSource& ref = *s;
    source_ = std::move(s);
    return ref;
}

void InputSystem::OnInput(Runtime&) {
    Update();
}

void InputSystem::Update() {
    // Without this, last frame's presses would count again and its touches would pile up; held
    // keys and buttons stay.
    snapshot_.ClearEvents();
    if (source_) source_->Poll(snapshot_);
    // A source that knows the screen (the scripted one in tests) is the device that sizes it.
    if (snapshot_.screenReported) {
        Runtime::Current().System<ScreenSystem>().OnDeviceResized(
            static_cast<int>(std::lround(snapshot_.screenSize.x)),
            static_cast<int>(std::lround(snapshot_.screenSize.y)));
    }

    // The swap keeps last frame's touches for matching and reuses the storage of both lists.
    previousTouches_.swap(touches_);
    touches_.clear();
    for (const TouchReport& r : snapshot_.touches) {
        Touch t;
        t.fingerId = r.fingerId;
        t.position = r.position;
        t.rawPosition = r.position;
        t.phase = r.phase;
        // A new finger may reuse the id of one that has just ended. Matched to it, a finger ending
        // at (900, 500) and one starting at (100, 100) would show a false move of (-800, -400).
        if (r.phase != TouchPhase::Began) {
            for (const Touch& p : previousTouches_) {
                if (p.fingerId == r.fingerId) {
                    t.deltaPosition = r.position - p.position;
                    // Handed on from frame to frame, so it remains the first position seen.
                    t.rawPosition = p.rawPosition;
                    break;
                }
            }
        }
        touches_.push_back(t);
    }

    // The old state must be saved before it is reset, as mouseDown() and mouseUp() compare the
    // two.
    simulatedWasHeld_ = simulatedHeld_;
    simulatedHeld_ = false;
    bool simulated = simulateMouse_ && !touches_.empty();
    if (simulated) {
        const Touch& first = touches_.front();
        // The frame that reports the end already counts as released. If another finger is still
        // down, it comes first in the next frame and makes a new press.
        simulatedHeld_ = first.phase != TouchPhase::Ended && first.phase != TouchPhase::Canceled;
        mousePosition_ = first.position;
        pointerDelta_ = first.deltaPosition;
    } else if (snapshot_.mousePresent) {
        mousePosition_ = snapshot_.mousePosition;
        // The first mouse report gives no movement, or a pointer appearing at (960, 540) would
        // seem to have come from the origin. Touches leave previousMousePosition_ alone, so the
        // mouse later measures from its own last place, not the finger's.
        pointerDelta_ = hadMouse_ ? mousePosition_ - previousMousePosition_ : Vector2{};
        previousMousePosition_ = mousePosition_;
        hadMouse_ = true;
    } else {
        pointerDelta_ = {};
    }
}

bool InputSystem::mouseHeld(int button) const {
    // The bitsets hold three buttons and their index operator checks no range.
    if (button < 0 || button > 2) return false;
    return snapshot_.mouseHeld[button] || (button == 0 && simulatedHeld_);
}

bool InputSystem::mouseDown(int button) const {
    if (button < 0 || button > 2) return false;
    return snapshot_.mousePressed[button] || (button == 0 && simulatedHeld_ && !simulatedWasHeld_);
}

bool InputSystem::mouseUp(int button) const {
    if (button < 0 || button > 2) return false;
    return snapshot_.mouseReleased[button] || (button == 0 && !simulatedHeld_ && simulatedWasHeld_);
}

bool InputSystem::keyHeld(KeyCode k) const {
    size_t i = static_cast<size_t>(k);
    // Keeps KeyCode::Count and larger values from indexing past the bitset.
    return i < kKeyCount && snapshot_.keysHeld[i];
}
bool InputSystem::keyDown(KeyCode k) const {
    size_t i = static_cast<size_t>(k);
    return i < kKeyCount && snapshot_.keysPressed[i];
}
bool InputSystem::keyUp(KeyCode k) const {
    size_t i = static_cast<size_t>(k);
    return i < kKeyCount && snapshot_.keysReleased[i];
}

// ---- Facade ----------------------------------------------------------------------------

namespace {
const InputSystem* Sys() {
    if (!Runtime::HasCurrent()) return nullptr;
    return Runtime::Current().FindSystem<InputSystem>();
}
const std::vector<Touch>& NoTouches() {
    // Static, so the reference handed out stays valid after the call.
    static const std::vector<Touch> none;
    return none;
}
}  // namespace

int Input::touchCount() {
    const InputSystem* s = Sys();
    return s ? static_cast<int>(s->touches().size()) : 0;
}

Touch Input::GetTouch(int index) {
    const auto& t = touches();
    if (index < 0 || index >= static_cast<int>(t.size())) return {};
    return t[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::touches() {
    const InputSystem* s = Sys();
    return s ? s->touches() : NoTouches();
}

Vector2 Input::mousePosition() {
    const InputSystem* s = Sys();
    return s ? s->mousePosition() : Vector2{};
}
bool Input::GetMouseButton(int button) {
    const InputSystem* s = Sys();
    return s && s->mouseHeld(button);
}
bool Input::GetMouseButtonDown(int button) {
    const InputSystem* s = Sys();
    return s && s->mouseDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    const InputSystem* s = Sys();
    return s && s->mouseUp(button);
}
float Input::mouseScrollDelta() {
    const InputSystem* s = Sys();
    return s ? s->snapshot().scrollDelta : 0.0f;
}

float Input::GetAxis(std::string_view name) {
    const InputSystem* s = Sys();
    // Two keys for one direction count once, and opposite ones cancel: A with LeftArrow gives -1,
    // A with D gives 0.
    auto keyAxis = [&](KeyCode neg1, KeyCode neg2, KeyCode pos1, KeyCode pos2) {
        if (!s) return 0.0f;
        float v = 0;
        if (s->keyHeld(pos1) || s->keyHeld(pos2)) v += 1;
        if (s->keyHeld(neg1) || s->keyHeld(neg2)) v -= 1;
        return v;
    };
    if (name == "Mouse X") return s ? s->pointerDelta().x * 0.1f : 0.0f;
    if (name == "Mouse Y") return s ? s->pointerDelta().y * 0.1f : 0.0f;
    if (name == "Horizontal")
        return keyAxis(KeyCode::LeftArrow, KeyCode::A, KeyCode::RightArrow, KeyCode::D);
    if (name == "Vertical")
        return keyAxis(KeyCode::DownArrow, KeyCode::S, KeyCode::UpArrow, KeyCode::W);
    if (name == "Mouse ScrollWheel") return s ? s->snapshot().scrollDelta : 0.0f;
    // An unknown name is logged on each call and reads as 0.
    Log::Error("Input axis {0} is not set up", std::string(name));
    return 0;
}

bool Input::GetKey(KeyCode key) {
    const InputSystem* s = Sys();
    return s && s->keyHeld(key);
}
bool Input::GetKeyDown(KeyCode key) {
    const InputSystem* s = Sys();
    return s && s->keyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    const InputSystem* s = Sys();
    return s && s->keyUp(key);
}
bool Input::anyKey() {
    const InputSystem* s = Sys();
    // The snapshot knows only real buttons; mouseHeld(0) adds the one simulated by touch.
    return s && (s->snapshot().keysHeld.any() || s->snapshot().mouseHeld.any() || s->mouseHeld(0));
}
bool Input::anyKeyDown() {
    const InputSystem* s = Sys();
    // Tests press events rather than held state, so a key kept down counts only in the frame its
    // press is reported.
    return s &&
           (s->snapshot().keysPressed.any() || s->snapshot().mousePressed.any() || s->mouseDown(0));
}

}  // namespace engine
