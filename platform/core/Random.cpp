/*
 * Random draws go to g_source when one is set, otherwise to a default engine seeded from the
 * system on first use.
 */
#include "platform/core/Random.h"

namespace platform {
namespace {

RandomSource* g_source = nullptr;

StdRandomSource& DefaultSource() {
    static StdRandomSource source;
    return source;
}

}  // namespace

StdRandomSource::StdRandomSource() : _engine(std::random_device{}()) {}

int StdRandomSource::Range(int minInclusive, int maxExclusive) {
    // The distribution needs its lower bound not above its upper one, and includes both: Range(0,
    // 3) draws 0, 1 or 2.
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(_engine);
}

float StdRandomSource::Value() {
    std::uniform_real_distribution<float> dist(0.0f, 1.0f);
    return dist(_engine);
}

RandomSource& Random::Source() {
    return g_source ? *g_source : DefaultSource();
}
void Random::SetSource(RandomSource* source) {
    g_source = source;
}

// A null previous pointer is kept too, and restoring it brings back the default source. Nested
// scopes must end in reverse order.
ScopedRandomSource::ScopedRandomSource(RandomSource& source) : _previous(g_source) {
    g_source = &source;
}
ScopedRandomSource::~ScopedRandomSource() {
    g_source = _previous;
}

}  // namespace platform
