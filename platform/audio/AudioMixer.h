#pragma once
// The mixer the game sets its levels on: three named parameters in decibels, "VolumeMaster" over
// everything, "VolumeMusic" over the music bus and "VolumeSFX" over the effects bus. Each is held
// to -80..+20 dB, and -80 dB is silence. Devices listen to `changed` to apply new levels.
#include <string>
#include <string_view>

#include "platform/audio/AudioBus.h"
#include "platform/core/CallbackList.h"

namespace platform {

class AudioMixer {
public:
    static constexpr std::string_view kVolumeMaster = "VolumeMaster";
    static constexpr std::string_view kVolumeMusic = "VolumeMusic";
    static constexpr std::string_view kVolumeSFX = "VolumeSFX";
    static constexpr float kSilentDecibels = -80.0f;
    static constexpr float kLoudestDecibels = 20.0f;

    // Returns false (and changes nothing) for a name the mixer does not expose or a value that
    // is not a number.
    bool SetFloat(std::string_view name, float decibels);
    bool GetFloat(std::string_view name, float& decibels) const;

    // The linear gain of a bus: master times the bus's own level.
    float BusGain(AudioBus bus) const;

    // 10^(dB/20), with -80 dB and below as exact silence.
    static float DecibelsToGain(float decibels);

    // Told the parameter's name and its new value after every accepted write.
    CallbackList<const std::string&, float> changed;

private:
    enum Parameter { Master, Music, Effects, Count };
    static int IndexOf(std::string_view name);

    float _decibels[Count] = {0, 0, 0};
};

}  // namespace platform
