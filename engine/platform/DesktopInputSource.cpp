/*
 * Gathers window events into held keys and buttons plus press and release marks, and turns them
 * into one snapshot per Poll. OnWindowEvent only records state and moves the mouse finger. Poll
 * then works out which keys count as down, steps the key fingers against the controls on screen,
 * reports all touches and clears the marks it has used up. An event therefore shows in the first
 * Poll after it, and a release that falls in the same frame as its press is carried to the next
 * one.
 */
#include "engine/platform/DesktopInputSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Depth first, a parent before its children. An object that matches `head` but lacks the rest of
// the path, or whose target has no rect, does not end the search: its own children are still
// tried.
RectTransform* Search(Transform* t, std::string_view head, std::string_view rest) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return nullptr;  // so is everything below it
    if (go->name() == head) {
        Transform* target = rest.empty() ? t : t->Find(rest);
        if (target && target->gameObject()->activeInHierarchy())
            if (auto* r = dynamic_cast<RectTransform*>(target)) return r;
    }
    for (Transform* child : t->children())
        if (RectTransform* r = Search(child, head, rest)) return r;
    return nullptr;
}

// Corners 0 and 2 are opposite each other, so their midpoint is the centre even when the rect is
// turned.
Vector2 Centre(const RectTransform& r) {
    Vector3 c[4];
    r.GetWorldCorners(c);
    return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
}

// A point of the rect given in fractions of it, on screen (the rect may be turned).
Vector2 PointIn(const RectTransform& r, Vector2 f) {
    Vector3 c[4];  // lower left, upper left, upper right, lower right
    r.GetWorldCorners(c);
    const Vector3 p = c[0] + (c[3] - c[0]) * f.x + (c[1] - c[0]) * f.y;
    return {p.x, p.y};
}

// Anticlockwise for positive degrees with y up: (1, 0) turned by 90 gives (0, 1).
Vector2 Rotate(Vector2 v, float degrees) {
    const float a = degrees * Mathf::Deg2Rad, c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

size_t KeyIndex(KeyCode k) {
    return static_cast<size_t>(k);
}

}  // namespace

RectTransform* FindActiveControl(std::string_view nameOrPath) {
    if (nameOrPath.empty() || !Runtime::HasCurrent()) return nullptr;
    const size_t slash = nameOrPath.find('/');
    // Without a slash `slash` is npos and the head is the whole name; "SteeringWheel/Wheel" splits
    // into "SteeringWheel" and "Wheel".
    const std::string_view head = nameOrPath.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
    SceneManager& sm = Runtime::Current().scenes();
    // The active scene goes first, so its control wins over one of the same name in the persistent
    // scene.
    for (Scene* s : {&sm.activeScene(), &sm.persistentScene()})
        for (Transform* root : s->roots)
            if (RectTransform* r = Search(root, head, rest)) return r;
    return nullptr;
}

// `holds_` runs parallel to `table_`, one hold per row at the same index. The rows are copied but
// their `control` pointers are not, so those strings must outlive this object.
DesktopInputSource::DesktopInputSource(std::span<const KeyFinger> table)
    : table_(table.begin(), table.end()), holds_(table.size()) {
    fingers_.Reserve(table.size() + 2);
}

void DesktopInputSource::OnWindowEvent(const WindowEvent& e) {
    using T = WindowEvent::Type;
    switch (e.type) {
        case T::MouseMove:
            mousePresent_ = true;
            mouse_ = e.position;
            if (leftDown_) fingers_.Move(0, e.position);
            break;
        case T::MouseDown:
            mousePresent_ = true;
            mouse_ = e.position;
            if (e.button == 0) {
                // A second down without an up between them must not press finger 0 again.
                if (!leftDown_) fingers_.Press(0, e.position);
                leftDown_ = true;
            } else if (e.button > 0 && e.button < 3) {
                if (!mouseHeld_[e.button]) mousePressed_[e.button] = true;
                mouseHeld_[e.button] = true;
            }
            break;
        case T::MouseUp:
            mouse_ = e.position;
            if (e.button == 0) {
                if (leftDown_) {
                    // The finger is moved before it lifts, so the touch ends where the button was
                    // let go.
                    fingers_.Move(0, e.position);
                    fingers_.Lift(0);
                }
                leftDown_ = false;
            } else if (e.button > 0 && e.button < 3 && mouseHeld_[e.button]) {
                mouseHeld_[e.button] = false;
                mouseReleased_[e.button] = true;
            }
            break;
        case T::MouseWheel:
            // Adds up, as several wheel events may arrive between two polls.
            scroll_ += e.wheel;
            break;
        case T::KeyDown:
            // Index 0 is no key, and the upper bound matters because bitset's operator[] does not
            // check its index.
            if (const size_t k = KeyIndex(e.key); k > 0 && k < kKeyCount) {
                // Key repeat sends further downs while the key is held; only the first counts as a
                // press.
                if (!keysHeld_[k]) keysPressed_[k] = true;
                keysHeld_[k] = true;
            }
            break;
        case T::KeyUp:
            // An up for a key not held is dropped, such as the real one arriving after ReleaseAll
            // has already released the key.
            if (const size_t k = KeyIndex(e.key); k > 0 && k < kKeyCount && keysHeld_[k]) {
                keysHeld_[k] = false;
                keysReleased_[k] = true;
            }
            break;
        case T::FocusLost:
            ReleaseAll();
            break;
    }
}

void DesktopInputSource::ReleaseAll() {
    // Whatever was held when the window lost the keyboard would never see its release.
    keysReleased_ |= keysHeld_;
    keysHeld_.reset();
    for (int b = 1; b < 3; ++b) {
        if (mouseHeld_[b]) mouseReleased_[b] = true;
        mouseHeld_[b] = false;
    }
    // Only the mouse finger is lifted here. Key fingers end in the next Poll, which finds their
    // keys up and takes them through the usual slide or lift.
    if (leftDown_) fingers_.Lift(0);
    leftDown_ = false;
}

// Takes each row at most one stage further per frame: Idle to Held, then to Idle directly or
// through Sliding.
void DesktopInputSource::UpdateKeyFingers(const std::bitset<kKeyCount>& down) {
    const float dt = Time::unscaledDeltaTime();
    // One finger per key: a key whose first row found its control leaves the others alone.
    std::bitset<kKeyCount> busy;
    // Filled before the main loop so that a row also sees holds of rows further down the table. A
    // hold that ends in this pass keeps its key busy until the next frame.
    for (size_t r = 0; r < table_.size(); ++r)
        if (holds_[r].stage != Stage::Idle) busy.set(KeyIndex(table_[r].key));

    for (size_t r = 0; r < table_.size(); ++r) {
        const KeyFinger& row = table_[r];
        Hold& h = holds_[r];
        const size_t k = KeyIndex(row.key);
        if (k == 0 || k >= kKeyCount) continue;
        const int id = FingerOf(r);
        switch (h.stage) {
            case Stage::Held: {
                RectTransform* control = h.control.get();
                if (control) {
                    // Follows the control, circling its centre when the row turns.
                    h.angle += row.turn * dt;
                    // The original offset is turned by the whole angle, not step by step, so
                    // rounding cannot change the radius. With turn -180 and 0.5 s held, an offset
                    // of (100, 0) becomes (0, -100).
                    h.last = Centre(*control) + Rotate(h.offset, h.angle);
                }
                fingers_.Move(id, h.last);
                if (down[k]) break;
                if (row.liftAt && control) {
                    // The lift waits for the next frame so that this frame's touches still show
                    // the finger at `liftAt`.
                    fingers_.Move(id, PointIn(*control, *row.liftAt));
                    h.stage = Stage::Sliding;
                } else {
                    fingers_.Lift(id);
                    h.stage = Stage::Idle;
                }
                break;
            }
            case Stage::Sliding:
                fingers_.Lift(id);
                h.stage = Stage::Idle;
                break;
            case Stage::Idle:
                if (!down[k] || busy[k]) break;
                // Looked up again each frame while the key stays down, so a control that appears
                // later is still pressed.
                if (RectTransform* control = FindActiveControl(row.control)) {
                    const Vector2 p = PointIn(*control, row.at);
                    h.control = control;
                    h.offset = p - Centre(*control);
                    h.angle = 0;
                    h.last = p;
                    fingers_.Press(id, p);
                    h.stage = Stage::Held;
                    busy.set(k);
                }
                break;
        }
    }
}

void DesktopInputSource::Poll(InputSnapshot& out) {
    out.screenReported = false;

    // A key pressed and released within one frame reads held now and released next frame.
    const std::bitset<kKeyCount> keysDown = keysHeld_ | (keysPressed_ & keysReleased_);
    UpdateKeyFingers(keysDown);

    out.touches.clear();
    fingers_.Report(out.touches);

    out.mousePresent = mousePresent_;
    out.mousePosition = mouse_;
    // A click that starts and ends between two polls has both marks set and `mouseHeld_` clear: it
    // reads held and pressed now, with its release masked below.
    out.mouseHeld = mouseHeld_ | (mousePressed_ & mouseReleased_);
    out.mousePressed = mousePressed_;
    out.mouseReleased = mouseReleased_ & ~out.mouseHeld;
    const std::bitset<3> lateMouse = mousePressed_ & mouseReleased_;
    mousePressed_.reset();
    // Only the masked release survives. In the next poll the press mark is gone, so the button
    // reads up and released.
    mouseReleased_ = lateMouse;
    out.scrollDelta = scroll_;
    scroll_ = 0;

    out.keysHeld = keysDown;
    out.keysPressed = keysPressed_;
    out.keysReleased = keysReleased_ & ~keysDown;
    // Must be taken before `keysPressed_` is cleared, or the release of a short tap would be lost.
    const std::bitset<kKeyCount> lateKeys = keysPressed_ & keysReleased_;
    keysPressed_.reset();
    keysReleased_ = lateKeys;
}

}  // namespace engine
