#pragma once
// A bus key together with the argument types it is raised with. It converts to the plain
// string key, and lets the compiler reject a raise or a registration whose types differ.

#include <string_view>
#include <type_traits>

template <typename... Args>
struct EventKey {
    static_assert(sizeof...(Args) <= 4, "bus events carry at most four arguments");
    static_assert((std::is_same_v<Args, std::remove_cvref_t<Args>> && ...),
                  "key argument types are plain value types");

    std::string_view name;

    constexpr operator std::string_view() const { return name; }
};
