#pragma once
// The console report, noting whether any run stopped with an error.
#include <vector>

#include <benchmark/benchmark.h>

namespace bench {

class ErrorWatchingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& reports) override {
        for (const Run& run : reports)
            _failed = _failed || run.error_occurred;
        ConsoleReporter::ReportRuns(reports);
    }
    bool AnyFailed() const { return _failed; }

private:
    bool _failed = false;
};

}  // namespace bench
