/*
 * Sends log lines to one process-wide sink, or to stderr when none is set, and counts the errors.
 * The sink and the counter are shared state behind a single recursive lock. LogCapture swaps its
 * own sink in for its lifetime and puts the previous one back, so captures that overlap must end
 * in reverse order. Outside escapes foreign text before it is placed in a line; Write does no
 * escaping itself.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

#include "engine/core/Utf8.h"

namespace engine {

namespace {
// A function-local static is built on first use, so logging works even while other globals are
// still being initialised.
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
// Lines may come from helper threads (start-up painting); a sink may log in turn.
std::recursive_mutex& Lock() {
    static std::recursive_mutex lock;
    return lock;
}
int& Errors() {
    static int errors = 0;
    return errors;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    const std::lock_guard guard(Lock());
    // Counted before the sink is chosen, so captured errors count too.
    if (level == LogLevel::Error) ++Errors();
    auto& sink = CurrentSink();
    if (sink) {
        sink(level, line);
        return;
    }
    const char* prefix =
        level == LogLevel::Error ? "[error] " : (level == LogLevel::Warning ? "[warning] " : "");
    // A string_view need not end in a null byte, so the length is passed along.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
}

std::string Log::Outside(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const std::string valid = ReplaceInvalidUtf8(text);
    std::string out;
    out.reserve(valid.size());
    for (size_t i = 0; i < valid.size();) {
        uint32_t cp = 0;
        const size_t n = DecodeUtf8At(valid, i, cp);  // never 0: the text is valid now
        // Doubling the backslash keeps real text apart from escapes: a typed \n reads \\n, a line
        // feed reads \n.
        if (cp == '\\') {
            out += "\\\\";
        } else if (cp == '\n') {
            out += "\\n";
        } else if (cp == '\r') {
            out += "\\r";
        } else if (cp == '\t') {
            out += "\\t";
        } else if (cp < 0x20 || cp == 0x7F) {
            out += "\\x";
            // The high four bits pick the first digit, the low four the second: 0x1B gives \x1B.
            out += kHex[cp >> 4];
            out += kHex[cp & 0xF];
        } else if (cp >= 0x80 && cp <= 0x9F) {
            out += "\\u00";
            out += kHex[cp >> 4];
            out += kHex[cp & 0xF];
        } else {
            out.append(valid, i, n);
        }
        i += n;
    }
    return out;
}

Log::Sink Log::SetSink(Sink sink) {
    const std::lock_guard guard(Lock());
    Sink old = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return old;
}

int Log::ErrorCount() {
    const std::lock_guard guard(Lock());
    return Errors();
}

LogCapture::LogCapture() {
    // The sink holds this object's address, which is why LogCapture can't be copied.
    previous_ = Log::SetSink([this](LogLevel level, std::string_view line) {
        // Copied, because the view may not outlive the call. Both vectors grow together: errors()
        // relies on levels_[i] belonging to lines_[i].
        lines_.emplace_back(line);
        levels_.push_back(level);
        if (echo_) {
            if (previous_)
                previous_(level, line);
            else
                std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
        }
    });
}

LogCapture::~LogCapture() {
    Log::SetSink(std::move(previous_));
}

std::vector<std::string> LogCapture::errors() const {
    std::vector<std::string> out;
    for (size_t i = 0; i < lines_.size(); ++i)
        if (levels_[i] == LogLevel::Error) out.push_back(lines_[i]);
    return out;
}

int LogCapture::Count(std::string_view line) const {
    int n = 0;
    for (const auto& l : lines_)
        n += (l == line);
    return n;
}

int LogCapture::CountContaining(std::string_view part) const {
    int n = 0;
    for (const auto& l : lines_)
        n += (l.find(part) != std::string::npos);
    return n;
}

}  // namespace engine
