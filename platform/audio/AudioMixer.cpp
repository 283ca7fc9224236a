/*
 * Levels are stored in decibels by parameter and turned into linear gain when a bus is asked for.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace platform {

int AudioMixer::IndexOf(std::string_view name) {
    if (name == kVolumeMaster) return Master;
    if (name == kVolumeMusic) return Music;
    if (name == kVolumeSFX) return Effects;
    return -1;
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    const int i = IndexOf(name);
    if (i < 0 || std::isnan(decibels)) return false;
    _decibels[i] = std::clamp(decibels, kSilentDecibels, kLoudestDecibels);
    // The level is stored before listeners run, so one that calls BusGain from here already gets
    // the new value.
    changed.Invoke(std::string(name), _decibels[i]);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
    const int i = IndexOf(name);
    if (i < 0) return false;
    decibels = _decibels[i];
    return true;
}

float AudioMixer::BusGain(AudioBus bus) const {
    const float own = _decibels[bus == AudioBus::Music ? Music : Effects];
    // Gains multiply as decibels add: master -6 and music -6 give about 0.5 * 0.5 = 0.25. Two
    // levels of +20 give 10 * 10 = 100, so the result can be far above 1.
    return DecibelsToGain(_decibels[Master]) * DecibelsToGain(own);
}

float AudioMixer::DecibelsToGain(float decibels) {
    // Without the cut-off, -80 dB would give 10^-4 = 0.0001 instead of 0.
    if (std::isnan(decibels) || decibels <= kSilentDecibels) return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

}  // namespace platform
