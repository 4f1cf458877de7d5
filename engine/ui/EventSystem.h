#pragma once
// Pointer dispatch. Every frame, after the input is polled, each pointer (every touch by
// finger id, and the left mouse button; the right and middle buttons never press the UI) is
// routed on its own:
//   - the topmost raycast target under it is hit; an event goes to the nearest object, from
//     the hit upwards, that has an active handler for it, and to every handler component on
//     that object;
//   - the object that took the pointer-down always gets the pointer-up (or, on a cancel, an
//     up without click), and a drag always gets its end, even when the object was hidden,
//     disabled or moved meanwhile, or the pointer was pressed again before its up came; only a
//     destroyed object misses them;
//   - a click follows only when the pointer is released over the same click handler;
//   - a drag starts once the pointer has moved `dragThreshold` pixels from the press (0 in
//     tests that want every move); starting a drag on another object than the pressed one
//     ends the press with a pointer-up and no click.
// Touch pointers enter their objects on press and exit them on release; the mouse enters
// and exits as it hovers. Click counts use real time, 0.3 s apart at most.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

enum class PointerButton { Left, Right, Middle };

class PointerEventData {
  public:
    int pointerId = 0;  // finger id, or -1 for the left mouse button
    PointerButton button = PointerButton::Left;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    int clickCount = 0;
    float clickTime = 0;  // real time of the last press
    bool dragging = false;
    bool useDragThreshold = true;  // a begin-drag handler may clear it
    bool eligibleForClick = false;
    bool canceled = false;  // the pointer-up of a canceled touch

    GameObject* pointerEnter() const { return pointerEnter_.get(); }
    GameObject* pointerPress() const { return pointerPress_.get(); }
    GameObject* rawPointerPress() const { return rawPointerPress_.get(); }
    GameObject* pointerDrag() const { return pointerDrag_.get(); }
    // The object hit this frame (null over nothing).
    GameObject* pointerCurrentRaycast() const { return current_.get(); }
    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }

  private:
    friend class EventSystem;
    Ref<GameObject> pointerEnter_, pointerPress_, rawPointerPress_, pointerDrag_, current_,
        lastPress_;
    std::vector<Ref<GameObject>> hovered_;
    bool active_ = false;
    bool seen_ = false;
    bool down_ = false;  // pressed and not yet released
};

struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IInitializePotentialDragHandler {
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

class EventSystem : public RuntimeSystem {
  public:
    EventSystem();

    int Order() const override { return -90; }
    void OnInput(Runtime& rt) override;

    float dragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels < 0 ? 0 : pixels; }

    // The pointer's state, or null when that pointer is not down or hovering.
    const PointerEventData* pointer(int pointerId) const;
    // Whether the pointer is over a raycast target.
    bool IsPointerOverGameObject(int pointerId) const;
    // The pointers pressed and not yet released, each with the object that took the press.
    std::vector<const PointerEventData*> pressedPointers() const;

    // The nearest object from `start` upwards with an active handler of kind I.
    template <typename I>
    static GameObject* FindHandler(GameObject* start) {
        for (GameObject* g = start; g;
             g = g->transform()->parent() ? g->transform()->parent()->gameObject() : nullptr) {
            if (HasHandler<I>(g)) return g;
        }
        return nullptr;
    }
    template <typename I>
    static bool HasHandler(GameObject* g) {
        if (!g->activeInHierarchy()) return false;
        for (const auto& c : g->components()) {
            if (c->enabled() && !c->destroyRequested() && dynamic_cast<I*>(c.get())) return true;
        }
        return false;
    }
    // Calls `fn` on every handler of kind I of `g`; `evenInactive` reaches handlers of hidden
    // objects and disabled components too (the ends of a press or a drag).
    template <typename I, typename F>
    static bool Execute(GameObject* g, F&& fn, bool evenInactive = false) {
        if (!g || !g->alive() || g->destroyRequested()) return false;
        if (!evenInactive && !g->activeInHierarchy()) return false;
        Ref<Component> targets[16];
        int n = 0;
        for (const auto& c : g->components()) {
            if (n == 16) break;
            if (c->destroyRequested() || (!evenInactive && !c->enabled())) continue;
            if (dynamic_cast<I*>(c.get())) targets[n++] = c.get();
        }
        for (int i = 0; i < n; ++i) {
            if (Component* c = targets[i].get()) fn(*dynamic_cast<I*>(c));
        }
        return n > 0;
    }

  private:
    static constexpr int kLeftMouse = -1;  // below every finger id

    PointerEventData& Pointer(int id);
    void Process(PointerEventData& p, Vector2 position, bool pressed, bool released, bool canceled,
                 bool isTouch);
    void Press(PointerEventData& p, GameObject* hit, bool isTouch);
    void Release(PointerEventData& p, GameObject* hit, bool canceled, bool isTouch);
    void Drag(PointerEventData& p);
    void EnterExit(PointerEventData& p, GameObject* target);

    std::vector<PointerEventData> pointers_;
    float dragThreshold_ = 10;
};

}  // namespace engine
