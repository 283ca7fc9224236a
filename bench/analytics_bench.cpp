// The analytics sink's cost per event: one event through the facade to both JSON-lines files
// (the game's own record and the attribution record), with the writes it causes (a file append
// each time the 16 KiB buffer fills, a rotation each time a file reaches 1 MiB), on a temporary
// folder. Also the JSON line alone and an event refused for lack of consent. The summary prints
// the cost of one event as a share of a 60 Hz frame and exits 1 when one event costs more than
// 1 % of a frame (167 µs).
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/ErrorWatchingReporter.h"
#include "platform/core/Log.h"
#include "platform/services/JsonLinesSink.h"
#include "services/AnalyticsController.h"

namespace {

constexpr double kFrameNs = 1e9 / 60;
constexpr double kBudgetShare = 0.01;

std::filesystem::path Folder() {
    return std::filesystem::temp_directory_path() /
           ("hangman-analytics-bench-" + std::to_string(::getpid()));
}

// A typical event: a puzzle text as its value.
const std::string kValue = "ICE CREAM";

void EventThroughFacade(benchmark::State& state) {
    const auto folder = Folder();
    {
        platform::JsonLinesSink engine(folder, "engine.jsonl");
        platform::JsonLinesSink attribution(folder, "attribution.jsonl");
        ZYR::AnalyticsSinks sinks;
        sinks.engine = {&engine};
        sinks.attribution = {&attribution};
        ZYR::AnalyticsController::Attach(sinks);
        ZYR::AnalyticsController::Consent(state.range(0) != 0);
        for (auto _ : state)
            ZYR::AnalyticsController::CustomEvent("Victory", kValue);
        ZYR::AnalyticsController::Reset();
    }
    std::filesystem::remove_all(folder);
    state.SetLabel(state.range(0) ? "consent given" : "consent refused");
}

void EventLine(benchmark::State& state) {
    const platform::AnalyticsEvent event{"Victory", kValue, 1'798'000'000'000};
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::AnalyticsEventJson(event));
}

class Collector : public bench::ErrorWatchingReporter {
public:
    void ReportRuns(const std::vector<Run>& reports) override {
        for (const Run& run : reports)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0)
                _ns[run.benchmark_name()] = run.GetAdjustedRealTime();
        ErrorWatchingReporter::ReportRuns(reports);
    }
    double Ns(const std::string& name) const {
        auto it = _ns.find(name);
        return it == _ns.end() ? 0 : it->second;
    }

private:
    std::map<std::string, double> _ns;
};

}  // namespace

int main(int argc, char** argv) {
    BENCHMARK(EventThroughFacade)->Arg(1)->Arg(0)->ArgName("consent");
    BENCHMARK(EventLine);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    platform::Log::SetMinimumLevel(platform::LogLevel::Warning);
    Collector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double perEvent = reporter.Ns("EventThroughFacade/consent:1");
    std::printf("\n---- analytics sink summary ----\n");
    std::printf(
        "one event to both files: %.0f ns (%.4f %% of a 60 Hz frame); the JSON line "
        "alone: %.0f ns; refused: %.0f ns\n",
        perEvent, 100 * perEvent / kFrameNs, reporter.Ns("EventLine"),
        reporter.Ns("EventThroughFacade/consent:0"));
    const bool ok = !reporter.AnyFailed() && perEvent > 0 && perEvent <= kBudgetShare * kFrameNs;
    if (!ok) std::printf("over the budget of 1 %% of a frame per event, or a run failed\n");
    std::printf("--------------------------------\n");
    return ok ? 0 : 1;
}
