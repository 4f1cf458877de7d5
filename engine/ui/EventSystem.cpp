/*
 * Turns each frame's mouse and touch input into pointer events on game objects. OnInput calls
 * Process for the mouse, for each touch and for pointers that vanished; Process finds the object
 * under the pointer and hands it to Press, Release, Drag and EnterExit, which call the handlers.
 * What must last between frames, such as the pressed object, the drag object, the hovered objects
 * and the click count, is kept in the pointer's entry in pointers_. Press and Release depend on
 * each other's state, so a press still open is released before a new one starts.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace engine {

EventSystem::EventSystem() {
    // Asks for the input system up front, because OnInput only looks it up and does nothing
    // without it.
    Runtime::Current().System<InputSystem>();
}

PointerEventData& EventSystem::Pointer(int id) {
    for (PointerEventData& p : pointers_)
        if (p.pointerId == id) return p;
    pointers_.emplace_back();
    pointers_.back().pointerId = id;
    return pointers_.back();
}

const PointerEventData* EventSystem::pointer(int pointerId) const {
    for (const PointerEventData& p : pointers_)
        if (p.pointerId == pointerId && p.active_) return &p;
    return nullptr;
}

// The results point into pointers_ itself, so use them at once: OnInput may add or erase entries.
std::vector<const PointerEventData*> EventSystem::pressedPointers() const {
    std::vector<const PointerEventData*> pressed;
    for (const PointerEventData& p : pointers_)
        if (p.down_) pressed.push_back(&p);
    return pressed;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* p = pointer(pointerId);
    return p && p->pointerCurrentRaycast();
}

void EventSystem::OnInput(Runtime& rt) {
    InputSystem* input = rt.FindSystem<InputSystem>();
    if (!input) return;
    for (PointerEventData& p : pointers_)
        p.seen_ = false;

    const InputSnapshot& snap = input->snapshot();
    if (snap.mousePresent) {
        // Only the left button presses the UI; the right and middle ones are for game code.
        PointerEventData& p = Pointer(kLeftMouse);
        p.seen_ = true;
        p.button = PointerButton::Left;
        Process(p, snap.mousePosition, snap.mousePressed[0], snap.mouseReleased[0], false, false);
    }
    // Index loop: a handler may not touch the list, but copying would allocate.
    const std::vector<Touch>& touches = input->touches();
    for (size_t i = 0; i < touches.size(); ++i) {
        Touch t = touches[i];
        PointerEventData& p = Pointer(t.fingerId);
        p.seen_ = true;
        p.button = PointerButton::Left;
        bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        bool pressed = t.phase == TouchPhase::Began;
        if (!pressed && !p.active_) {
            // A touch that began before the dispatcher existed: treat it as a new press.
            pressed = !ended;
        }
        Process(p, t.position, pressed, ended, t.phase == TouchPhase::Canceled, true);
    }
    // A pointer that vanished without an end (a source switched off) is released as canceled.
    for (PointerEventData& p : pointers_) {
        if (!p.seen_ && p.active_) {
            Process(p, p.position, false, true, true, p.pointerId >= 0);
            // For a mouse, Process has just updated the hover at the old position and Release
            // leaves it standing, so the exits are sent here. A touch has already left in Release.
            if (!p.seen_) EnterExit(p, nullptr);
            p.active_ = false;
        }
    }
    // A touch that ended in this pass is inactive but still seen, so its entry stays until the
    // next pass.
    std::erase_if(pointers_, [](const PointerEventData& p) { return !p.active_ && !p.seen_; });
}

void EventSystem::Process(PointerEventData& p, Vector2 position, bool pressed, bool released,
                          bool canceled, bool isTouch) {
    // A pointer that was not active has no earlier position to measure from, so its first delta is
    // zero.
    p.delta = p.active_ ? position - p.position : Vector2{};
    p.position = position;
    p.active_ = true;
    UiSystem* ui = Runtime::Current().FindSystem<UiSystem>();
    Graphic* g = ui ? ui->Raycast(position) : nullptr;
    GameObject* hit = g ? g->gameObject() : nullptr;
    p.current_ = hit;

    // Both edges on a pointer that was down: it went up and down again within the frame.
    const bool upThenDown = pressed && released && p.down_;
    // With both edges in one frame, the earlier state gives the order. A pointer that was up is
    // pressed, then released below, and ends up. One that was down is released here, then pressed,
    // and stays down.
    if (upThenDown) Release(p, hit, canceled, isTouch);
    if (pressed) Press(p, hit, isTouch);
    // A touch enters in Press and leaves in Release, so sliding it does not change what it hovers.
    // The mouse hover follows each pass, button down or not.
    if (!isTouch) EnterExit(p, hit);
    if (released && !upThenDown) {
        Release(p, hit, canceled, isTouch);
        // A lifted touch is gone, while the mouse goes on hovering and stays active.
        if (isTouch || p.pointerId != kLeftMouse) p.active_ = false;
    } else {
        Drag(p);
    }
}

void EventSystem::Press(PointerEventData& p, GameObject* hit, bool isTouch) {
    // A press of a pointer still down ends the earlier press first, as canceled: every press
    // gets its one up (and its drag its end), in order.
    if (p.down_) Release(p, hit, true, isTouch);
    p.down_ = true;
    p.eligibleForClick = true;
    p.delta = {};
    p.dragging = false;
    // Set anew for each press. If a handler clears it during the press, Drag begins without
    // waiting for the threshold.
    p.useDragThreshold = true;
    p.canceled = false;
    p.pressPosition = p.position;
    p.rawPointerPress_ = hit;
    if (isTouch) EnterExit(p, hit);

    GameObject* pressed = FindHandler<IPointerDownHandler>(hit);
    if (pressed)
        Execute<IPointerDownHandler>(pressed, [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
    // An object with only a click handler must still be remembered as pressed, because Release
    // clicks only when the pressed object is also the click target.
    if (!pressed) pressed = FindHandler<IPointerClickHandler>(hit);

    float now = Time::realtimeSinceStartup();
    // The time runs from the previous press, not from the first: presses on one object at 1.0, 1.2
    // and 1.4 s count 1, 2, 3, and one at 1.8 s starts again at 1. The count changes after
    // OnPointerDown has run, so that handler still sees the former value.
    if (pressed && pressed == p.lastPress_.get() && now - p.clickTime < 0.3f)
        ++p.clickCount;
    else
        p.clickCount = 1;
    p.clickTime = now;
    p.pointerPress_ = pressed;
    p.lastPress_ = pressed;

    GameObject* drag = FindHandler<IDragHandler>(hit);
    p.pointerDrag_ = drag;
    if (drag)
        Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(p); });
}

void EventSystem::Release(PointerEventData& p, GameObject* hit, bool canceled, bool isTouch) {
    // Cleared before the callbacks, so pressedPointers() no longer lists this pointer while they
    // run.
    p.down_ = false;
    p.canceled = canceled;
    // Empty if nothing was pressed or if Drag has already sent the up, so no second up follows.
    GameObject* pressed = p.pointerPress_.get();
    if (pressed)
        Execute<IPointerUpHandler>(
            pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(p); }, true);
    GameObject* clickTarget = FindHandler<IPointerClickHandler>(hit);
    // A click needs the release over the same click target as the press. Pressing one button and
    // letting go over another sends the up to the first and a click to neither.
    if (!canceled && pressed && pressed == clickTarget && p.eligibleForClick)
        Execute<IPointerClickHandler>(pressed,
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
    // Only a drag that has begun gets an end; a press that stayed within the threshold gets none.
    if (GameObject* drag = p.pointerDrag_.get(); drag && p.dragging)
        Execute<IEndDragHandler>(
            drag, [&](IEndDragHandler& h) { h.OnEndDrag(p); }, true);
    p.eligibleForClick = false;
    p.pointerPress_.reset();
    p.rawPointerPress_.reset();
    p.pointerDrag_.reset();
    p.dragging = false;
    if (isTouch) EnterExit(p, nullptr);
}

void EventSystem::Drag(PointerEventData& p) {
    GameObject* drag = p.pointerDrag_.get();
    if (!drag || !p.IsPointerMoving()) return;
    if (!p.dragging) {
        // Measured from the press position, so slow movement adds up over frames. Squares are
        // compared to save a root: with a threshold of 10, an offset of (6, 7) gives 85 and waits,
        // while (6, 8) gives 100 and begins.
        float d2 = (p.position - p.pressPosition).sqrMagnitude();
        if (p.useDragThreshold && d2 < dragThreshold_ * dragThreshold_) return;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
        p.dragging = true;
    }
    // When another object takes the drag, such as a list around a pressed button, the pressed one
    // gets its up now and loses its click. If one object handles both, its press stays open until
    // Release.
    if (GameObject* pressed = p.pointerPress_.get(); pressed && pressed != drag) {
        Execute<IPointerUpHandler>(
            pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(p); }, true);
        p.eligibleForClick = false;
        p.pointerPress_.reset();
        p.rawPointerPress_.reset();
    }
    Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(p); });
}

void EventSystem::EnterExit(PointerEventData& p, GameObject* target) {
    // The chain of objects from the target to its root that the pointer is now inside.
    auto inChain = [](GameObject* leaf, GameObject* g) {
        for (GameObject* c = leaf; c;
             c = c->transform()->parent() ? c->transform()->parent()->gameObject() : nullptr)
            if (c == g) return true;
        return false;
    };
    // A null target goes on even when nothing was entered last, so that leftover hovered entries
    // are cleared.
    if (target == p.pointerEnter_.get() && target) return;
    // Exit what is no longer under the pointer, innermost first.
    for (size_t i = 0; i < p.hovered_.size(); ++i) {
        GameObject* g = p.hovered_[i].get();
        // Common ancestors stay hovered: going from button A to button B in one panel exits A,
        // keeps the panel and enters B. An entry whose object is gone gets no exit call.
        if (!g || inChain(target, g)) continue;
        Execute<IPointerExitHandler>(
            g, [&](IPointerExitHandler& h) { h.OnPointerExit(p); }, true);
        // Only emptied here, since erasing inside the loop would shift the indexes; the erase
        // below drops these together with entries whose object is gone.
        p.hovered_[i].reset();
    }
    std::erase_if(p.hovered_, [](const Ref<GameObject>& r) { return !r; });
    p.pointerEnter_ = target;
    if (!target) return;
    // Enter the new ones, outermost first.
    GameObject* chain[64];
    int n = 0;
    // Fills the chain from the target upwards and stops after 64 objects; ancestors beyond that
    // get no enter event.
    for (GameObject* c = target; c && n < 64;
         c = c->transform()->parent() ? c->transform()->parent()->gameObject() : nullptr)
        chain[n++] = c;
    for (int i = n; i-- > 0;) {
        GameObject* g = chain[i];
        bool already = std::any_of(p.hovered_.begin(), p.hovered_.end(),
                                   [&](const Ref<GameObject>& r) { return r.get() == g; });
        if (already) continue;
        p.hovered_.push_back(g);
        Execute<IPointerEnterHandler>(g, [&](IPointerEnterHandler& h) { h.OnPointerEnter(p); });
    }
}

}  // namespace engine
