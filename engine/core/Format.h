#pragma once
// Text formatting the way the system's log lines are written: "{0}" placeholders,
// floats in their shortest round-trip form, booleans as "True"/"False".

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

std::string FormatFloat(float v);
std::string FormatDouble(double v);
inline std::string FormatBool(bool v) {
    return v ? "True" : "False";
}

// Parses a float written in the invariant form ("5.4", "-1e-3"); rejects NaN, infinities,
// empty text and trailing characters. Never depends on the process locale.
bool ParseFloat(std::string_view text, float& out);
// Parses a decimal int with an optional sign; rejects overflow and trailing characters.
bool ParseInt(std::string_view text, int& out);
// Parses "true"/"false" in any letter case.
bool ParseBool(std::string_view text, bool& out);

template <typename T>
std::string ToText(const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        return FormatBool(v);
    } else if constexpr (std::is_same_v<T, float>) {
        return FormatFloat(v);
    } else if constexpr (std::is_same_v<T, double>) {
        return FormatDouble(v);
    } else if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<long long>(v));
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(v);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(v));
    } else {
        return ToTextCustom(v);  // found by argument-dependent lookup
    }
}

namespace detail {
std::string FormatImpl(std::string_view fmt, const std::string* args, size_t count);
}

// Replaces "{n}" with the n-th argument; "{{" and "}}" stand for braces.
template <typename... Args>
std::string Format(std::string_view fmt, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return detail::FormatImpl(fmt, nullptr, 0);
    } else {
        const std::string texts[] = {ToText(args)...};
        return detail::FormatImpl(fmt, texts, sizeof...(Args));
    }
}

}  // namespace engine
