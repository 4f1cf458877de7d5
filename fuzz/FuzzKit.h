#pragma once
// What every fuzz target shares: a log sink that keeps the lines of one input for the
// target's checks instead of printing them, the check that a line built from outside bytes is
// one line of valid UTF-8, and a failure that stops the run with the input kept (libFuzzer
// saves the input of any abort). It knows none of the readers.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

namespace fuzzkit {

// Ends the run as a crash, so the fuzzer keeps the input that broke `what`.
[[noreturn]] inline void Fail(std::string_view what) {
    std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

inline void Require(bool ok, std::string_view what) {
    if (!ok) Fail(what);
}

// True when `text` is valid UTF-8 with no line break: it cannot end a log line or forge the
// next one.
inline bool IsOneLine(std::string_view text) {
    if (text.find_first_of("\r\n") != std::string_view::npos) return false;
    return engine::ReplaceInvalidUtf8(text) == text;
}

// Collects the log lines written while it lives; the sink is never the terminal, so millions
// of inputs print nothing.
class LogLines {
  public:
    LogLines() {
        previous_ = engine::Log::SetSink(
            [this](engine::LogLevel, std::string_view line) { lines_.emplace_back(line); });
    }
    ~LogLines() { engine::Log::SetSink(previous_); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    // Fails the run when any line could break the log.
    void RequireOneLineEach(std::string_view who) const {
        for (const std::string& line : lines_)
            if (!IsOneLine(line)) Fail(std::string(who) + " logged a broken line: " + line);
    }

  private:
    std::vector<std::string> lines_;
    engine::Log::Sink previous_;
};

}  // namespace fuzzkit
