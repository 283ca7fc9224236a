// The link payload's cost: encoding and decoding the record of a 30-character puzzle, the
// longest the grid holds.
#include <benchmark/benchmark.h>

#include "online/LinkPayload.h"
#include "online/LinkRecord.h"

namespace {

void BM_NumericInAndOut(benchmark::State& state) {
    const std::string record =
        online::LinkRecord::Write("CAF\u00c9 AU LAIT ET CROISSANT CHA", "Breakfast", "Ana");
    for (auto _ : state) {
        auto body = online::LinkPayload::NumericIn(record);
        auto text = online::LinkPayload::NumericOut(*body);
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(record.size()));
    state.SetLabel(std::to_string(record.size()) + "-byte record");
}
BENCHMARK(BM_NumericInAndOut);

}  // namespace

BENCHMARK_MAIN();
