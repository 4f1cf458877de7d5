#include "engine/platform/Host.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void HostBridge::AddReceiver(Component* owner, std::string method, Receiver receiver) {
    receivers_.push_back({Ref<Component>(owner), std::move(method), std::move(receiver)});
}

void HostBridge::RemoveReceivers(const Component* owner) {
    std::erase_if(receivers_,
                  [owner](const Entry& e) { return !e.owner || e.owner.get() == owner; });
}

bool HostBridge::Deliver(std::string_view objectName, std::string_view method,
                         std::string_view message) {
    std::erase_if(receivers_, [](const Entry& e) { return !e.owner; });
    GameObject* target = GameObject::Find(objectName);
    // A snapshot: a receiver may add or remove receivers.
    std::vector<Entry> calls;
    if (target) {
        for (const Entry& e : receivers_)
            if (e.owner->gameObject() == target && e.method == method) calls.push_back(e);
    }
    if (calls.empty()) {
        Log::Warning("No receiver of host message {0} on object {1}", Log::Outside(method),
                     Log::Outside(objectName));
        return false;
    }
    for (const Entry& e : calls)
        if (e.owner) e.receiver(message);
    return true;
}

void HostBridge::ReturnToHost(bool flag) {
    returnRequested_ = true;
    returnFlag_ = flag;
    if (returnHandler_) returnHandler_(flag);
}

}  // namespace engine
