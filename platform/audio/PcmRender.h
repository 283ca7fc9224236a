#pragma once
// Turns a clip into the 16-bit interleaved frames an output device plays, at a playback pitch.
// Pitch is done by resampling (linear interpolation), which also converts the clip's rate to the
// device's. Headless, so that the arithmetic is tested without a sound card.
#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace platform {

struct PcmFormat {
    int rate = AudioClip::kSampleRate;
    int channels = 2;
};

// Pitches outside this range are held to it: a lower pitch would make a clip many times its
// length (and its buffer as large), a higher one would leave only a click.
constexpr float kMinPlayPitch = 0.25f;
constexpr float kMaxPlayPitch = 4.0f;

// The pitch in hundredths, held to the range above; the renderer plays exactly this step, so
// buffers can be cached by it. 0 for a pitch of 0 or less (or not a number): nothing to play.
int PitchStep(float pitch);

// The clip at the pitch of `pitchStep` hundredths, with every channel the same. A looping clip
// interpolates its last frame towards its first, so the loop has no seam. Empty when the pitch
// step is 0 or the format is unusable.
std::vector<int16_t> RenderPcm16(const AudioClip& clip, int pitchStep, const PcmFormat& format,
                                 bool looping);

}  // namespace platform
