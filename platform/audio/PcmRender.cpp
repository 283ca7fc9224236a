/*
 * Resamples a clip by walking through its samples at a fixed fractional stride, set by the pitch
 * step and the two rates, and interpolating between the neighbours of each position.
 */
#include "platform/audio/PcmRender.h"

#include <algorithm>
#include <cmath>

namespace platform {

int PitchStep(float pitch) {
    // Written as a negation so that NaN, which fails the comparison, also gives 0.
    if (!(pitch > 0)) return 0;
    pitch = std::clamp(pitch, kMinPlayPitch, kMaxPlayPitch);
    return static_cast<int>(std::lround(pitch * 100.0f));
}

std::vector<int16_t> RenderPcm16(const AudioClip& clip, int pitchStep, const PcmFormat& format,
                                 bool looping) {
    const std::vector<float>& in = clip.Samples();
    if (pitchStep <= 0 || format.rate <= 0 || format.channels <= 0 || in.empty()) return {};
    // Source frames advanced per output frame.
    const double step = static_cast<double>(clip.SampleRate()) * (pitchStep / 100.0) / format.rate;
    // At equal rates and pitch step 50 the stride is 0.5, so 100 samples become 200 frames; ceil
    // keeps the last partial stride.
    const size_t frames = static_cast<size_t>(std::ceil(static_cast<double>(in.size()) / step));
    const size_t channels = static_cast<size_t>(format.channels);
    std::vector<int16_t> out(frames * channels);
    for (size_t i = 0; i < frames; ++i) {
        const double position = static_cast<double>(i) * step;
        // The min guards against rounding that would put the last position at the end of the
        // samples.
        const size_t index = std::min(static_cast<size_t>(position), in.size() - 1);
        const float fraction = static_cast<float>(position - static_cast<double>(index));
        const size_t nextIndex = index + 1;
        // A clip played once has no sample after its last, so it heads for 0 there.
        const float next = nextIndex < in.size() ? in[nextIndex] : (looping ? in[0] : 0.0f);
        const float value = in[index] + (next - in[index]) * fraction;
        const auto sample =
            static_cast<int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
        std::fill_n(out.begin() + static_cast<std::ptrdiff_t>(i * channels), channels, sample);
    }
    return out;
}

}  // namespace platform
