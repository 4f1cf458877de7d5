/*
 * Appends entries to a trigger and runs, in the order they were added, the callbacks whose kind
 * matches an incoming event.
 */
#include "engine/ui/EventTrigger.h"

namespace engine {

EventTrigger::Entry& EventTrigger::Add(EventTriggerType type,
                                       std::function<void(PointerEventData&)> fn,
                                       const Object* owner) {
    triggers_.emplace_back();
    triggers_.back().eventID = type;
    triggers_.back().callback.AddListener(std::move(fn), owner);
    // Stays valid while more entries are appended, since a deque does not move its elements then.
    return triggers_.back();
}

void EventTrigger::Fire(EventTriggerType type, PointerEventData& e) {
    // By index: a callback may add entries.
    for (size_t i = 0; i < triggers_.size(); ++i) {
        if (triggers_[i].eventID == type) triggers_[i].callback.Invoke(e);
    }
}

}  // namespace engine
