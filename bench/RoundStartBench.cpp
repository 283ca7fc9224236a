/*
 * Times round starts and bare puzzle draws on supplies of three sizes, then judges how the round
 * start grows. The constructor builds and warms one game per size, Register hands the library
 * closures that work on those games, and Summarise reads back the times they left in Samples. The
 * object must therefore outlive the benchmark run, and Summarise has figures only after it.
 */
#include "bench/RoundStartBench.h"

#include <chrono>
#include <iomanip>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/PuzzlePack.h"
#include "bench/Samples.h"
#include "puzzles/Level.h"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWarmUpRounds = 300;

// The same text names the benchmark and keys its times in Samples, so Register and Summarise must
// both build it here: 1000 gives "RoundStart/1000".
std::string RoundName(size_t size) {
    return "RoundStart/" + std::to_string(size);
}
std::string DrawName(size_t size) {
    return "Step/Draw/" + std::to_string(size);
}

// Samples collects the iterations of all repetitions, along with the trial runs the library makes
// to settle its iteration count, so the summary's mean can differ from the one the library prints.
constexpr int kRepetitions = 3;

// The clock is read first, which keeps the bookkeeping below out of the figure. The library and
// Samples get the same value, in seconds.
void Record(benchmark::State& state, const std::string& name, Clock::time_point start) {
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(seconds);
    Samples::Add(name, seconds);
}

}  // namespace

RoundStartBench::RoundStartBench() {
    // One pack; the smaller sizes are its first records.
    const auto pack = MakePack(kSizes.back());
    // The sizes must stay in ascending order: the pack holds only as many records as the last one,
    // and each game copies its first s.size records from it.
    for (size_t i = 0; i < kSizes.size(); ++i) {
        Setup& s = _setups[i];
        s.size = kSizes[i];
        s.game = std::make_unique<HeadlessGame>(
            std::vector<WordPuzzles::PuzzleElement>(pack.begin(), pack.begin() + s.size));
        s.supply = &s.game->NewSupply();
        s.supply->Init("puzzles", "en");
        // The grid and keyboard make their tiles over the first rounds; later rounds reuse them.
        for (int r = 0; r < kWarmUpRounds; ++r) {
            s.supply->StartLevel();
            s.game->Frame();
        }
    }
}

void RoundStartBench::Register() {
    for (Setup& s : _setups) {
        const std::string name = RoundName(s.size);
        // The closure refers to the Setup inside _setups but copies the name, which ends with this
        // pass of the loop.
        benchmark::RegisterBenchmark(name.c_str(),
                                     [&s, name](benchmark::State& state) {
                                         for (auto _ : state) {
                                             const auto start = Clock::now();
                                             WordPuzzles::Level* level = s.supply->StartLevel();
                                             Record(state, name, start);
                                             if (!level) {
                                                 // SkipWithError only marks the run as failed; the
                                                 // break is what leaves the loop.
                                                 state.SkipWithError("the supply ran out");
                                                 break;
                                             }
                                             // The frames of the round, untimed.
                                             s.game->Frame();
                                         }
                                     })
            ->UseManualTime()
            ->Repetitions(kRepetitions)
            ->DisplayAggregatesOnly(true)
            ->Unit(benchmark::kMicrosecond);
    }
    // The supply's part of a round start alone: drawing the next puzzle.
    for (Setup& s : _setups) {
        const std::string name = DrawName(s.size);
        benchmark::RegisterBenchmark(name.c_str(),
                                     [&s, name](benchmark::State& state) {
                                         for (auto _ : state) {
                                             const auto start = Clock::now();
                                             // Asks the supply directly instead of through
                                             // StartLevel, and runs no frame. This is the same
                                             // supply the round benchmark of that size uses, so
                                             // draws carry on from the state it was left in.
                                             const auto* record = s.supply->GetPuzzle(
                                                 WordPuzzles::PuzzleManager::MaxChars, 0);
                                             Record(state, name, start);
                                             if (!record) {
                                                 state.SkipWithError("the supply ran out");
                                                 break;
                                             }
                                         }
                                     })
            ->UseManualTime()
            ->Repetitions(kRepetitions)
            ->DisplayAggregatesOnly(true)
            ->Unit(benchmark::kMicrosecond);
    }
}

bool RoundStartBench::Summarise(std::ostream& out) const {
    // Formats in a stream of its own, so the fixed notation does not carry over to out. 0.0000123
    // s becomes "12.3 us".
    auto us = [](std::optional<double> s) {
        std::ostringstream text;
        if (s) {
            text << std::fixed << std::setprecision(1) << *s * 1e6 << " us";
        } else {
            text << "not run";
        }
        return text.str();
    };
    out << "round start, mean over every timed round:";
    for (size_t size : kSizes)
        out << "  " << size << ": " << us(Samples::Mean(RoundName(size)));
    out << "\n  of which the draw:";
    for (size_t size : kSizes)
        out << "  " << size << ": " << us(Samples::Mean(DrawName(size)));
    out << "\n";
    const auto small = Samples::Mean(RoundName(kSizes.front()));
    const auto large = Samples::Mean(RoundName(kSizes.back()));
    // When a filter leaves out either end size there is nothing to compare, and the result is true
    // so that a partial run does not count as over budget.
    if (!small || !large) {
        out << "round start growth 1k->100k: not measured (budget " << kGrowthBudget << "x)\n";
        return true;
    }
    // Only the smallest and largest sizes decide; the middle one is just printed. Means of 20 us
    // and 210 us give 10.50 and fail, and a growth of exactly 10 fails too.
    const double growth = *large / *small;
    const bool within = growth < kGrowthBudget;
    out << "round start growth 1k->100k: " << std::fixed << std::setprecision(2) << growth
        << "x (budget " << std::setprecision(0) << kGrowthBudget << "x)"
        << (within ? "" : "  OVER BUDGET") << "\n";
    return within;
}

}  // namespace bench
