#pragma once
// Where the game's analytics events go: a sink records each event (a name and one text value,
// with the wall-clock time it happened) and writes or sends what it holds on Flush. Sinks never
// block a frame for long and never stop the game: a sink that cannot write says so in the log
// and drops what it cannot keep.
#include <cstdint>
#include <string>

namespace platform {

struct AnalyticsEvent {
    std::string name;
    std::string value;
    int64_t unixMillis = 0;
};

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void Record(const AnalyticsEvent& event) = 0;
    // Writes or sends what was recorded since the last flush.
    virtual void Flush() = 0;

protected:
    AnalyticsSink() = default;
};

// One event as the line both sinks write: {"time":...,"name":...,"params":{"value":...}}.
std::string AnalyticsEventJson(const AnalyticsEvent& event);

}  // namespace platform
