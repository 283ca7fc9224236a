#pragma once
// The one random source of the game. Everything random (puzzle draws, keyboards, hints, blinks)
// goes through Random, so a test can install a scripted source and force a draw.
#include <cstdint>
#include <random>

namespace platform {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    virtual int Range(int minInclusive, int maxExclusive) = 0;
    // A float in [0, 1].
    virtual float Value() = 0;
};

class StdRandomSource : public RandomSource {
public:
    StdRandomSource();
    explicit StdRandomSource(uint64_t seed) : _engine(seed) {}
    int Range(int minInclusive, int maxExclusive) override;
    float Value() override;

private:
    std::mt19937_64 _engine;
};

class Random {
public:
    static RandomSource& Source();
    // Installs a source (not owned); nullptr restores the default source.
    static void SetSource(RandomSource* source);

    static int Range(int minInclusive, int maxExclusive) {
        return Source().Range(minInclusive, maxExclusive);
    }
    static float Range(float min, float max) { return min + (max - min) * Source().Value(); }
    static float Value() { return Source().Value(); }
};

// Installs a source for the lifetime of the object and restores the previous one afterwards.
class ScopedRandomSource {
public:
    explicit ScopedRandomSource(RandomSource& source);
    ~ScopedRandomSource();
    ScopedRandomSource(const ScopedRandomSource&) = delete;
    ScopedRandomSource& operator=(const ScopedRandomSource&) = delete;

private:
    RandomSource* _previous;
};

}  // namespace platform
