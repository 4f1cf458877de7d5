#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

namespace {
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
int& Errors() {
    static int errors = 0;
    return errors;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) ++Errors();
    auto& sink = CurrentSink();
    if (sink) {
        sink(level, line);
        return;
    }
    const char* prefix =
        level == LogLevel::Error ? "[error] " : (level == LogLevel::Warning ? "[warning] " : "");
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
}

Log::Sink Log::SetSink(Sink sink) {
    Sink old = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return old;
}

int Log::ErrorCount() {
    return Errors();
}

LogCapture::LogCapture() {
    previous_ = Log::SetSink([this](LogLevel level, std::string_view line) {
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
