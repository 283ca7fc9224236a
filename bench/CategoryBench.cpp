/*
 * Measures how long the category catalog takes on a large pack, relative to loading that pack.
 * Each sample makes a new supply, loads it with Init, hands its puzzles to the catalog's Build,
 * and then opens the largest category and refreshes progress on that same catalog. The seconds go
 * into Samples under fixed names, and Summarise reads the medians back from there, so it has
 * figures only after the registered benchmark has run.
 */
#include "bench/CategoryBench.h"

#include <chrono>
#include <cmath>
#include <iomanip>
#include <sstream>

#include <benchmark/benchmark.h>

#include "bench/PuzzlePack.h"
#include "bench/Samples.h"
#include "screens/CategoryCatalog.h"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kLoad = "Categories/PackLoad";
constexpr const char* kGroup = "Categories/Grouping";
constexpr const char* kRatio = "Categories/grouping_over_load";
constexpr const char* kOpen = "Categories/OpenLargest";
constexpr const char* kRefresh = "Categories/RefreshProgress";
constexpr int kSamples = 7;

double Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string Ms(std::optional<double> seconds) {
    return Samples::Ms(seconds, 1);
}

}  // namespace

CategoryBench::CategoryBench() : _game(std::make_unique<HeadlessGame>(MakePack(kPuzzles))) {}

// The registered lambda keeps this pointer and uses _game at run time, so the object must outlive
// the benchmark run. Its pair counter lives in the lambda and carries over from one repetition to
// the next.
void CategoryBench::Register() {
    benchmark::RegisterBenchmark(
        kGroup,
        [this, pairs = 0](benchmark::State& state) mutable {
            for (auto _ : state) {
                auto& supply = _game->NewSupply();
                screens::CategoryCatalog catalog;
                // The load and the grouping of the same pack, back to back, in turns first.
                double load = 0, group = 0;
                auto timeLoad = [&] {
                    const auto start = Clock::now();
                    supply.Init("puzzles", "en");
                    load = Since(start);
                };
                auto timeGroup = [&] {
                    const auto start = Clock::now();
                    catalog.Build(supply.AllPuzzles(), "EN");
                    group = Since(start);
                };
                timeLoad();
                if (pairs++ % 2 == 1) {
                    // Load again so that the grouping goes first on a warm pack this time.
                    timeGroup();
                    timeLoad();
                }
                timeGroup();
                // With UseManualTime the library reports only this value, so making the supply,
                // loading it and the checks below stay out of the iteration time.
                state.SetIterationTime(group);
                Samples::Add(kLoad, load);
                Samples::Add(kGroup, group);
                Samples::Add(kRatio, group / load);
                state.counters["load_ms"] = load * 1e3;
                state.counters["group/load"] = group / load;
                const bool right = catalog.Ready() && catalog.RowCount() > 0 &&
                                   supply.AllPuzzles().size() == kPuzzles;

                // Opening the largest category sorts it by clue, once per grouping.
                std::string largest;
                // Starting below zero lets even a category with a total of 0 be chosen; on a tie
                // the earlier name stays.
                int most = -1;
                for (const std::string& name : catalog.CategoryNames()) {
                    const int total = catalog.CategoryProgress(name).total;
                    if (total > most) most = total, largest = name;
                }
                auto start = Clock::now();
                catalog.OpenCategory(largest);
                Samples::Add(kOpen, Since(start));

                std::vector<WordPuzzles::FoundPuzzle> found;
                const auto all = supply.AllPuzzles();
                // Spreads the solved puzzles evenly over the pack: 100000 / 5000 gives a step of
                // 20, so records 0, 20, 40 and so on up to 99980 are taken.
                for (size_t i = 0; i < kSolved; ++i)
                    found.emplace_back(all[i * (kPuzzles / kSolved)]);
                start = Clock::now();
                catalog.RefreshProgress(found);
                Samples::Add(kRefresh, Since(start));

                // The supply goes only at the end of a frame, so one frame is run here; otherwise
                // the supplies and their packs would pile up over the samples.
                _game->DropSupply(supply);
                _game->Frame();
                if (!right) {
                    state.SkipWithError("the grouping did not cover the pack");
                    break;
                }
            }
        })
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(kSamples)
        ->DisplayAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond);
}

bool CategoryBench::Summarise(std::ostream& out) const {
    const auto ratio = Samples::Median(kRatio);
    out << "category grouping (" << kPuzzles << " puzzles): " << Ms(Samples::Median(kGroup))
        << "; the pack's own load: " << Ms(Samples::Median(kLoad)) << "\n";
    out << "  first opening of the largest category (sort by clue): " << Ms(Samples::Median(kOpen))
        << "; progress from " << kSolved << " solved puzzles: " << Ms(Samples::Median(kRefresh))
        << "\n";
    // No sample at all means the benchmark was not run, which passes; a NaN means it ran without a
    // usable figure, which fails.
    if (!ratio || std::isnan(*ratio)) {
        out << "grouping/load ratio: not measured (budget " << kRatioBudget << ")\n";
        return !ratio;
    }
    // The bound itself is already over budget: 120 ms of grouping against 80 ms of load gives 1.50
    // and fails, while 100 ms against 80 ms gives 1.25 and passes.
    const bool within = *ratio < kRatioBudget;
    out << "grouping/load ratio: " << std::fixed << std::setprecision(2) << *ratio << " (budget "
        << std::setprecision(1) << kRatioBudget << ")" << (within ? "" : "  OVER BUDGET") << "\n";
    return within;
}

}  // namespace bench
