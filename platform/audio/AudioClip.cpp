/*
 * Both constructors bring their input to one form, float samples within -1..1 at a positive rate,
 * and take the next id from a counter shared by the process.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace platform {
namespace {

uint64_t NextId() {
    static uint64_t next = 0;
    return ++next;
}

int CheckedRate(int rate, const std::string& name) {
    if (rate > 0) return rate;
    Log::Warning("Audio clip '" + name + "' has no usable sample rate; using " +
                 std::to_string(AudioClip::kSampleRate) + " Hz.");
    return AudioClip::kSampleRate;
}

}  // namespace

// CheckedRate reads _name, not the moved-from argument; that works because _name is declared, and
// so initialised, before _sampleRate.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : _name(std::move(name)),
      _samples(std::move(samples)),
      _sampleRate(CheckedRate(sampleRate, _name)),
      _id(NextId()) {
    // NaN needs its own test: its comparisons are false, so std::clamp would hand it back.
    for (float& s : _samples)
        s = std::isnan(s) ? 0.0f : std::clamp(s, -1.0f, 1.0f);
}

AudioClip::AudioClip(std::string name, const std::vector<int16_t>& samples, int sampleRate)
    : _name(std::move(name)), _sampleRate(CheckedRate(sampleRate, _name)), _id(NextId()) {
    _samples.reserve(samples.size());
    for (int16_t s : samples)
        _samples.push_back(std::max(-1.0f, static_cast<float>(s) / 32768.0f));
}

}  // namespace platform
