// The puzzle supply's benchmarks: start-up on a large pack against parsing it, and the cost of a
// round start as the pack grows, the saves made on a pause, and the category list's grouping. Ends
// with a summary; exits 1 when a budget is broken.
#include <iostream>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/CategoryBench.h"
#include "bench/ErrorWatchingReporter.h"
#include "bench/InitBench.h"
#include "bench/RoundStartBench.h"
#include "bench/SaveBench.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

int main(int argc, char** argv) {
    // Samples of every benchmark spread over the session, so a busy spell on the machine slows a
    // few samples of each rather than all of one; the command line can say otherwise.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 2;
    platform::Log::SetMinimumLevel(platform::LogLevel::Warning);
    // The same draws on every run.
    platform::StdRandomSource random(20240611);
    platform::ScopedRandomSource scopedRandom(random);

    std::cout << "Making the packs and the stored used list..." << std::endl;
    bench::InitBench init;
    bench::RoundStartBench rounds;
    bench::SaveBench saves;
    bench::CategoryBench categories;
    init.Register();
    rounds.Register();
    saves.Register();
    categories.Register();

    bench::ErrorWatchingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::cout << "\n---- puzzle supply summary ----\n";
    const bool initWithin = init.Summarise(std::cout);
    const bool roundsWithin = rounds.Summarise(std::cout);
    saves.Summarise(std::cout);
    const bool categoriesWithin = categories.Summarise(std::cout);
    const bool failed = reporter.AnyFailed();
    if (failed) std::cout << "a benchmark stopped with an error (see above)\n";
    std::cout << "-------------------------------" << std::endl;
    benchmark::Shutdown();
    return initWithin && roundsWithin && categoriesWithin && !failed ? 0 : 1;
}
