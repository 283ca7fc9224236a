/*
 * Builds clips by adding synthesised notes into one float buffer. Add runs a wave and an
 * EnvelopeWalk side by side for each sample of a tone and sums the result onto what is already
 * there; Chord repeats that for a list of notes. Sums may pass 1, and the clip made by ToClip cuts
 * its samples to -1..1, so a loud mix needs Normalize after the last Add and before ToClip.
 */
#include "platform/audio/ToneSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Phase in [0, 4 pi) (two periods, so that the octave partial stays continuous).
float Wave(Waveform wave, double phase) {
    if (wave == Waveform::Sine) return static_cast<float>(std::sin(phase));
    // A triangle straight from the phase: cheap, and the same as asin(sin(phase)) scaled.
    double x = phase / kTwoPi;  // 0..1 over one period
    if (x >= 1) x -= 1;
    // An eighth of a period gives 0.5, a quarter the top at 1, a half 0 again, and three quarters
    // the bottom at -1.
    if (x < 0.25) return static_cast<float>(4 * x);
    if (x < 0.75) return static_cast<float>(2 - 4 * x);
    return static_cast<float>(4 * x - 4);
}

// The envelope, stepped one sample at a time (an exponential per sample would cost more than
// the tone itself).
class EnvelopeWalk {
public:
    // Times become sample counts. The decay is one factor applied per sample, so after `decay`
    // seconds the part above the sustain level has shrunk to 1/e, about 37%.
    EnvelopeWalk(const Envelope& e, float hold, float rate)
        : _attackSamples(std::max(0.0f, e.attack) * rate),
          _holdSamples(hold * rate),
          _releaseSamples(std::max(0.0f, e.release) * rate),
          _sustain(e.sustain),
          _decayStep(e.decay > 0 ? std::exp(-1.0f / (e.decay * rate)) : 0.0f) {}

    float Next() {
        const float i = static_cast<float>(_i++);
        float level;
        if (i < _attackSamples) {
            level = i / _attackSamples;
        } else {
            level = _sustain + (1.0f - _sustain) * _decay;
            if (i < _holdSamples) _decay *= _decayStep;
        }
        if (i < _holdSamples) {
            // The release falls from the last held level, not from full: with a hold of 50 samples
            // in an attack of 100 it starts at 49/100 = 0.49. A hold of 0 never gets here, so such
            // a tone is silent.
            _atRelease = level;
            return level;
        }
        if (_releaseSamples <= 0) return 0.0f;
        const float left = 1.0f - (i - _holdSamples) / _releaseSamples;
        return left > 0 ? _atRelease * left : 0.0f;
    }

private:
    float _attackSamples;
    float _holdSamples;
    float _releaseSamples;
    float _sustain;
    float _decayStep;
    float _decay = 1;
    float _atRelease = 0;
    long _i = 0;
};

}  // namespace

float NoteFrequency(int midiNote) {
    // Twelve semitones double the frequency: note 69 gives 440 Hz, note 81 gives 880 Hz.
    return 440.0f * std::pow(2.0f, static_cast<float>(midiNote - 69) / 12.0f);
}

ToneBuffer::ToneBuffer(float seconds, bool looping, int sampleRate)
    : _sampleRate(sampleRate > 0 ? sampleRate : AudioClip::kSampleRate), _looping(looping) {
    _samples.resize(static_cast<size_t>(std::max(0.0f, seconds) * static_cast<float>(_sampleRate)));
}

ToneBuffer& ToneBuffer::Add(const Tone& tone) {
    if (_samples.empty() || tone.frequency <= 0) return *this;
    const float rate = static_cast<float>(_sampleRate);
    const float hold = std::max(0.0f, tone.hold);
    const auto first = static_cast<long>(std::lround(tone.start * rate));
    const auto count = static_cast<long>((hold + std::max(0.0f, tone.envelope.release)) * rate);
    const long size = static_cast<long>(_samples.size());
    // A looping buffer takes at most one lap of a tone; a longer tone would only pile up on itself.
    const long last = _looping ? std::min(count, size) : count;
    const double ratio =
        tone.glideTo > 0 ? static_cast<double>(tone.glideTo) / tone.frequency : 1.0;
    const double phaseStep = kTwoPi * tone.frequency / _sampleRate;
    EnvelopeWalk envelope(tone.envelope, hold, rate);
    double phase = 0;
    for (long i = 0; i < last; ++i) {
        long at = first + i;
        // Wrapping lays a release tail over the start of the loop. In C++ % keeps the sign, so a
        // negative start needs size added: -3 in 100 becomes 97.
        if (_looping) {
            at %= size;
            if (at < 0) at += size;
        } else if (at >= size) {
            break;
        }
        // Stepped for samples before the buffer too, so a tone with a negative start enters at the
        // right point of its envelope.
        const float level = envelope.Next();
        if (at >= 0) {  // a tone that starts before the buffer is heard from the buffer's start
            float value = Wave(tone.wave, phase);
            if (tone.octave > 0) value += tone.octave * Wave(Waveform::Sine, 2.0 * phase);
            _samples[static_cast<size_t>(at)] += tone.gain * level * value;
        }
        double step = phaseStep;
        if (ratio != 1.0) {
            const double t = static_cast<double>(i) / rate;
            // The exponential covers equal intervals in equal times: from 220 to 440 Hz it is at
            // about 311 Hz halfway through the hold, and it stays at 440 for the release.
            step *= std::pow(ratio, hold > 0 ? std::min(1.0, t / hold) : 1.0);
        }
        phase += step;
        if (phase >= 2.0 * kTwoPi) phase -= 2.0 * kTwoPi;
    }
    return *this;
}

ToneBuffer& ToneBuffer::Chord(Tone tone, std::initializer_list<int> midiNotes) {
    for (int note : midiNotes) {
        // The tone is a by-value copy, so changing its frequency does not touch the caller's.
        tone.frequency = NoteFrequency(note);
        Add(tone);
    }
    return *this;
}

ToneBuffer& ToneBuffer::Normalize(float peak) {
    const float loudest = Peak();
    // A silent buffer has nothing to scale and would divide by zero.
    if (loudest <= 0) return *this;
    const float scale = peak / loudest;
    for (float& s : _samples)
        s *= scale;
    return *this;
}

float ToneBuffer::Peak() const {
    float loudest = 0;
    for (float s : _samples)
        loudest = std::max(loudest, std::abs(s));
    return loudest;
}

AudioClipPtr ToneBuffer::ToClip(std::string name) const {
    return std::make_shared<AudioClip>(std::move(name), _samples, _sampleRate);
}

}  // namespace platform
