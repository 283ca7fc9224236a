#pragma once
// The debug log: four levels (debug lines are for developers and hidden by default), written to
// standard error by default. Tests capture it with a LogCapture, which replaces the sink for its
// lifetime and records every line.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Debug(std::string_view line);
    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);
    static void Write(LogLevel level, std::string_view line);

    // Replaces the sink and returns the previous one; an empty sink restores standard error.
    static Sink SetSink(Sink sink);
    // Lowest level written by the default sink (Info by default; the app can quiet it).
    static void SetMinimumLevel(LogLevel level);
};

struct LogLine {
    LogLevel level;
    std::string text;
};

// Records every log line while it lives; the previous sink is restored on destruction.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return _lines; }
    // Number of lines at the given level that contain the text.
    int Count(LogLevel level, std::string_view contains) const;
    bool Contains(std::string_view contains) const;
    void Clear() { _lines.clear(); }

private:
    std::vector<LogLine> _lines;
    Log::Sink _previous;
};

}  // namespace platform
