#pragma once
// The raising side of the bus, for any component: `EventTriggerExt::TriggerEvent(this, key, ...)`.
// Keys are the typed `EventKeys`, so a raise with other argument types does not compile.

#include "game/frame/EventCenter.h"

namespace EventTriggerExt {

template <typename... A, typename... U>
void TriggerEvent(const void* /*sender*/, EventKey<A...> key, const U&... args) requires(
    std::is_same_v<std::tuple<std::remove_cvref_t<U>...>, std::tuple<A...>>) {
    EventCenter::Instance().TriggerEvent(key, args...);
}

}  // namespace EventTriggerExt
