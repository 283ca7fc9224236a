// The game's launch frames over a 4,000-puzzle English pack and a change of the game language:
// figures only, no budget. Exits 1 when a run stops with an error.
#include <iostream>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/ErrorWatchingReporter.h"
#include "bench/LanguageBench.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    platform::Log::SetMinimumLevel(platform::LogLevel::Error);
    platform::StdRandomSource random(20240611);
    platform::ScopedRandomSource scopedRandom(random);

    bench::LanguageBench languages;
    languages.Register();
    bench::ErrorWatchingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::cout << "\n---- launch and language summary ----\n";
    languages.Summarise(std::cout);
    const bool failed = reporter.AnyFailed();
    if (failed) std::cout << "a benchmark stopped with an error (see above)\n";
    std::cout << "-------------------------------------" << std::endl;
    languages.End();
    benchmark::Shutdown();
    return failed ? 1 : 0;
}
