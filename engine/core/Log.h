#pragma once
// Plain UTF-8 log lines to a replaceable sink (stderr by default).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Format.h"

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }
    template <typename... Args>
    static void Info(std::string_view fmt, const Args&... args) {
        Write(LogLevel::Info, Format(fmt, args...));
    }
    template <typename... Args>
    static void Warning(std::string_view fmt, const Args&... args) {
        Write(LogLevel::Warning, Format(fmt, args...));
    }
    template <typename... Args>
    static void Error(std::string_view fmt, const Args&... args) {
        Write(LogLevel::Error, Format(fmt, args...));
    }

    static void Write(LogLevel level, std::string_view line);
    // Replaces the sink; returns the previous one. An empty sink restores stderr.
    static Sink SetSink(Sink sink);
    static int ErrorCount();

    // Text from outside the program (the command line, the host, a file, the environment), fit
    // to stand inside one log line: it can neither end the line nor forge another, and stays
    // UTF-8. Malformed bytes become U+FFFD; a backslash doubles; line feed, carriage return
    // and tab read \n, \r, \t; other control characters read \xNN (C0 and DEL) or \uNNNN
    // (C1).
    static std::string Outside(std::string_view text);
};

// Collects log lines for the life of the object (tests).
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    std::vector<std::string> errors() const;
    // Number of lines equal to `line`.
    int Count(std::string_view line) const;
    // Number of lines that contain `part`.
    int CountContaining(std::string_view part) const;
    bool Contains(std::string_view line) const { return Count(line) > 0; }
    void Clear() {
        lines_.clear();
        levels_.clear();
    }
    // Passes lines on to the previous sink as well.
    void SetEcho(bool echo) { echo_ = echo; }

  private:
    std::vector<std::string> lines_;
    std::vector<LogLevel> levels_;
    Log::Sink previous_;
    bool echo_ = false;
};

}  // namespace engine
