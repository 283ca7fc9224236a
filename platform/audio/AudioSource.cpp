/*
 * The setters hold a source's common state within its limits and reach the derived class through
 * Stop and VolumeChanged.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

namespace platform {

void AudioSource::SetClip(AudioClipPtr clip) {
    // Stopped while the old clip is still held, so the derived Stop never acts on the new one.
    Stop();
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    if (std::isnan(volume)) return;
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (volume == _volume) return;
    _volume = volume;
    VolumeChanged();
}

void AudioSource::SetPitch(float pitch) {
    if (std::isnan(pitch)) return;
    _pitch = std::max(pitch, 0.0f);
}

}  // namespace platform
