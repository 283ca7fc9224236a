/*
 * Every level's method goes through Write, which hands the line to the installed sink or, when
 * there is none, to standard error. The minimum level is applied in the standard error path alone,
 * so a sink also receives debug lines. LogCapture installs a sink of its own and puts the earlier
 * one back when it ends, so captures that overlap must end in reverse order.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace platform {
namespace {

LogLevel g_minimum = LogLevel::Info;

void WriteToStderr(LogLevel level, std::string_view line) {
    if (static_cast<int>(level) < static_cast<int>(g_minimum)) return;
    const char* tag = level == LogLevel::Error     ? "error"
                      : level == LogLevel::Warning ? "warn"
                      : level == LogLevel::Info    ? "info"
                                                   : "debug";
    // A string_view need not end in a null character, so the length is passed along with the
    // pointer.
    std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(line.size()), line.data());
}

Log::Sink& CurrentSink() {
    // Built on first use, so logging works even from another file's static initialisers.
    static Log::Sink sink;
    return sink;
}

}  // namespace

void Log::Debug(std::string_view line) {
    Write(LogLevel::Debug, line);
}
void Log::Info(std::string_view line) {
    Write(LogLevel::Info, line);
}
void Log::Warning(std::string_view line) {
    Write(LogLevel::Warning, line);
}
void Log::Error(std::string_view line) {
    Write(LogLevel::Error, line);
}

void Log::Write(LogLevel level, std::string_view line) {
    if (auto& sink = CurrentSink()) {
        sink(level, line);
    } else {
        WriteToStderr(level, line);
    }
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void Log::SetMinimumLevel(LogLevel level) {
    g_minimum = level;
}

LogCapture::LogCapture() {
    // The sink holds this object's address, so the object must stay where it is until the
    // destructor replaces the sink.
    _previous = Log::SetSink([this](LogLevel level, std::string_view line) {
        _lines.push_back({level, std::string(line)});
    });
}

LogCapture::~LogCapture() {
    Log::SetSink(std::move(_previous));
}

int LogCapture::Count(LogLevel level, std::string_view contains) const {
    int n = 0;
    for (const auto& l : _lines) {
        // An empty search text matches every line of the level.
        if (l.level == level && l.text.find(contains) != std::string::npos) ++n;
    }
    return n;
}

bool LogCapture::Contains(std::string_view contains) const {
    for (const auto& l : _lines) {
        if (l.text.find(contains) != std::string::npos) return true;
    }
    return false;
}

}  // namespace platform
