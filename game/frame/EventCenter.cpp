#include "game/frame/EventCenter.h"

#include <charconv>

#include "engine/core/Log.h"

void EventCenter::AddListenerBase(std::string_view eventName, Entry entry) {
    auto it = eventDic.find(eventName);
    if (it == eventDic.end()) {
        it = eventDic.emplace(std::string(eventName), std::vector<Entry>()).first;
        ++keysVersion_;
    }
    it->second.push_back(std::move(entry));
}

void EventCenter::RemoveListenerBase(std::string_view eventName, const void* owner,
                                     const MethodId& method) {
    auto it = eventDic.find(eventName);
    if (it == eventDic.end()) return;
    auto& list = it->second;
    for (auto e = list.begin(); e != list.end(); ++e) {
        // A dead owner's entry may share the address with a live owner built in its place: it
        // is never the one meant, and is left for the next raise to drop (dropping it here
        // would shift a raise that is walking the list).
        if (e->life && !e->life->alive) continue;
        if (e->owner == owner && e->method == method) {
            list.erase(e);
            break;
        }
    }
    if (list.empty()) {
        eventDic.erase(it);
        ++keysVersion_;
    }
}

void EventCenter::Clear() {
    eventDic.clear();
    ++keysVersion_;
}

size_t EventCenter::ListenerCount(std::string_view eventName) const {
    auto it = eventDic.find(eventName);
    return it == eventDic.end() ? 0 : it->second.size();
}

void EventCenter::LogCount(std::string_view eventName, size_t count) {
    // Raised every frame by the controls: reuse one buffer instead of formatting anew.
    static constexpr std::string_view kHead = "eventName:";
    static constexpr std::string_view kMiddle = "___Count:";
    char digits[24];
    auto end = std::to_chars(digits, digits + sizeof digits, count).ptr;
    logLine_.clear();
    logLine_.append(kHead).append(eventName).append(kMiddle).append(digits, end);
    engine::Log::Info(std::string_view(logLine_));
}

void EventCenter::Dispatch(std::string_view eventName, const void* signature, const void* args,
                           bool logCount) {
    auto it = eventDic.find(eventName);
    if (it == eventDic.end()) return;
    if (logCount) LogCount(eventName, it->second.size());

    // The key is looked up afresh before every step: a listener may drop the key (removing its
    // last entry, or clearing the bus) and may register it anew. The version counter tells when
    // the map's keys have changed; until then the list found last is still the key's list.
    uint64_t version = keysVersion_;
    size_t pos = 0;
    for (;;) {
        if (version != keysVersion_) {
            it = eventDic.find(eventName);
            if (it == eventDic.end()) return;
            version = keysVersion_;
        }
        std::vector<Entry>& list = it->second;
        if (pos >= list.size()) return;
        Entry& e = list[pos];
        if (e.life && !e.life->alive) {
            // Dropped in place: the entry after it takes this position and is called next.
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(pos));
            if (list.empty()) {
                eventDic.erase(it);
                ++keysVersion_;
            }
            continue;
        }
        if (e.signature == signature) {
            // The listener may remove its own entry or grow the list: call through a copy.
            Invoker invoke = e.invoke;
            void* owner = e.owner;
            MethodId method = e.method;
            invoke(owner, method, args);
        }
        ++pos;
    }
}
