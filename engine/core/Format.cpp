/*
 * Converts numbers and booleans to and from text without consulting the locale, and fills
 * placeholder strings. The formatters settle NaN, infinities and zero by hand and leave the rest
 * to std::to_chars. The parsers accept the whole text or fail, and write their output only on
 * success. FormatImpl gets its arguments as strings that the Format template has already made.
 */
#include "engine/core/Format.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace engine {

std::string FormatFloat(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    // Negative zero compares equal to zero, so its sign is dropped here; to_chars would write
    // "-0".
    if (v == 0.0f) return "0";
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string FormatDouble(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    if (v == 0.0) return "0";
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

bool ParseFloat(std::string_view text, float& out) {
    if (text.empty()) return false;
    const char* b = text.data();
    const char* e = b + text.size();
    // from_chars takes a leading minus but no plus. A lone "+" is caught by the next test.
    if (*b == '+') ++b;
    if (b == e) return false;
    float v = 0;
    auto r = std::from_chars(b, e, v, std::chars_format::general);
    // A partial parse is a failure: "5.4x" stops at the x, short of e.
    if (r.ec != std::errc() || r.ptr != e) return false;
    // from_chars also reads "inf" and "nan"; both are turned away here.
    if (!std::isfinite(v)) return false;
    out = v;
    return true;
}

bool ParseInt(std::string_view text, int& out) {
    if (text.empty()) return false;
    const char* b = text.data();
    const char* e = b + text.size();
    if (*b == '+') ++b;
    if (b == e) return false;
    int v = 0;
    auto r = std::from_chars(b, e, v, 10);
    if (r.ec != std::errc() || r.ptr != e) return false;
    out = v;
    return true;
}

static bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

bool ParseBool(std::string_view text, bool& out) {
    if (EqualsIgnoreCase(text, "true")) {
        out = true;
        return true;
    }
    if (EqualsIgnoreCase(text, "false")) {
        out = false;
        return true;
    }
    return false;
}

namespace detail {
// Inserted arguments are not scanned again, so braces inside them stay as they are. With "7" as
// argument 0, "{0}}}" gives "7}": first the placeholder, then the doubled brace.
std::string FormatImpl(std::string_view fmt, const std::string* args, size_t count) {
    std::string out;
    out.reserve(fmt.size() + 16);
    for (size_t i = 0; i < fmt.size(); ++i) {
        char c = fmt[i];
        if (c == '{') {
            if (i + 1 < fmt.size() && fmt[i + 1] == '{') {
                out += '{';
                ++i;
                continue;
            }
            size_t close = fmt.find('}', i);
            if (close != std::string_view::npos) {
                size_t index = 0;
                bool ok = close > i + 1;
                for (size_t k = i + 1; k < close && ok; ++k) {
                    if (fmt[k] < '0' || fmt[k] > '9')
                        ok = false;
                    else
                        index = index * 10 + static_cast<size_t>(fmt[k] - '0');
                }
                // A placeholder that is empty, not a number or out of range is no error. Its brace
                // is copied as plain text, so "{5}" with two arguments comes out as "{5}".
                if (ok && index < count) {
                    out += args[index];
                    i = close;
                    continue;
                }
            }
        } else if (c == '}' && i + 1 < fmt.size() && fmt[i + 1] == '}') {
            out += '}';
            ++i;
            continue;
        }
        out += c;
    }
    return out;
}
}  // namespace detail

}  // namespace engine
