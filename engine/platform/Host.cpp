/*
 * Passes host messages to the receivers registered for a scene object and method, and game returns
 * back to the host. Deliver tries at once; a message that finds no receiver is parked in the
 * single `waiting_` slot, and OnInput retries it each frame.
 */
#include "engine/platform/Host.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void HostBridge::AddReceiver(Component* owner, std::string method, Receiver receiver) {
    receivers_.push_back({Ref<Component>(owner), std::move(method), std::move(receiver)});
}

// Entries whose owner is already gone are dropped on the way.
void HostBridge::RemoveReceivers(const Component* owner) {
    std::erase_if(receivers_,
                  [owner](const Entry& e) { return !e.owner || e.owner.get() == owner; });
}

bool HostBridge::Send(std::string_view objectName, std::string_view method,
                      std::string_view message, bool startedOnly) {
    // Clears dead owners first, since the loop below dereferences `owner` unchecked.
    std::erase_if(receivers_, [](const Entry& e) { return !e.owner; });
    GameObject* target = GameObject::Find(objectName);
    // A snapshot: a receiver may add or remove receivers.
    std::vector<Entry> calls;
    if (target) {
        for (const Entry& e : receivers_)
            if (e.owner->gameObject() == target && e.method == method &&
                (!startedOnly || e.owner->started()))
                calls.push_back(e);
    }
    if (calls.empty()) return false;
    for (const Entry& e : calls)
        if (e.owner) e.receiver(message);
    return true;
}

bool HostBridge::Deliver(std::string_view objectName, std::string_view method,
                         std::string_view message) {
    // A direct delivery also reaches components that have not started; a message that had to wait
    // goes only to started ones.
    if (Send(objectName, method, message, false)) return true;
    if (!waiting_)
        Log::Warning("No receiver of host message {0} on object {1} yet: the message waits", method,
                     objectName);
    waiting_ = Message{std::string(objectName), std::string(method), std::string(message)};
    return false;
}

void HostBridge::OnInput(Runtime&) {
    if (!waiting_) return;
    // Taken out first: a receiver may send the host's message on again.
    Message m = *waiting_;
    waiting_.reset();
    // Put back only when no receiver ran, so it cannot overwrite a message that a receiver left
    // waiting.
    if (!Send(m.objectName, m.method, m.text, true)) waiting_ = std::move(m);
}

bool HostBridge::ReturnToHost(bool flag) {
    if (!returnHandler_) {
        Log::Error("The return call to the host ({0}) failed: no host takes it", FormatBool(flag));
        return false;
    }
    // Recorded before the handler runs, so the handler already sees the request.
    returnRequested_ = true;
    returnFlag_ = flag;
    returnHandler_(flag);
    return true;
}

}  // namespace engine
