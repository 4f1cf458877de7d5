/*
 * Turns each pointer callback into an event kind and hands it, with the same event object, to one
 * loop over the stored entries.
 */
#pragma once
// Routes pointer events of its object to lists of callbacks per event kind. Being a handler
// of every kind, it also takes drags and clicks for its object.

#include <deque>

#include "engine/ui/EventSystem.h"
#include "engine/ui/UiEvent.h"

namespace engine {

enum class EventTriggerType {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    BeginDrag,
    Drag,
    EndDrag
};

// The event system finds handlers by casting components, so its upward search stops at this object
// even for a kind that has no entry here.
class EventTrigger final : public Component,
                           public IPointerEnterHandler,
                           public IPointerExitHandler,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler {
  public:
    EventTrigger() { SkipFrameCalls(); }

    struct Entry {
        EventTriggerType eventID;
        UiEvent<PointerEventData&> callback;
    };

    // The live list: erasing from it shifts the indexes Fire walks by and can end references that
    // Add returned.
    std::deque<Entry>& triggers() { return triggers_; }
    // Appends an entry for `type` with one listener.
    Entry& Add(EventTriggerType type, std::function<void(PointerEventData&)> fn,
               const Object* owner = nullptr);

    void OnPointerEnter(PointerEventData& e) override { Fire(EventTriggerType::PointerEnter, e); }
    void OnPointerExit(PointerEventData& e) override { Fire(EventTriggerType::PointerExit, e); }
    void OnPointerDown(PointerEventData& e) override { Fire(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Fire(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Fire(EventTriggerType::PointerClick, e); }
    void OnBeginDrag(PointerEventData& e) override { Fire(EventTriggerType::BeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Fire(EventTriggerType::Drag, e); }
    void OnEndDrag(PointerEventData& e) override { Fire(EventTriggerType::EndDrag, e); }

  private:
    void Fire(EventTriggerType type, PointerEventData& e);
    // A deque, because a callback running inside Fire may append entries: growth at the end leaves
    // the running entry in place, where a vector could move it.
    std::deque<Entry> triggers_;
};

}  // namespace engine
