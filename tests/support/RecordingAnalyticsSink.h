#pragma once
// An analytics sink that keeps every event it is given, as "name=value", for tests to read.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/services/AnalyticsSink.h"

namespace testing_support {

class RecordingAnalyticsSink : public platform::AnalyticsSink {
public:
    void Record(const platform::AnalyticsEvent& event) override {
        events.push_back(event.name + "=" + event.value);
    }
    void Flush() override { ++flushes; }

    int Count(const std::string& nameAndValue) const {
        return static_cast<int>(std::count(events.begin(), events.end(), nameAndValue));
    }
    bool HasName(const std::string& name) const {
        return std::any_of(events.begin(), events.end(), [&](const std::string& e) {
            return e.compare(0, name.size() + 1, name + "=") == 0;
        });
    }

    std::vector<std::string> events;
    int flushes = 0;
};

}  // namespace testing_support
