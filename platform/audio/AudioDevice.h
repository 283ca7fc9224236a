#pragma once
// What the game asks of its sound back end: sources that play clips into the effects or the music
// bus, and the mixer whose decibel parameters set the levels of those buses. The null device
// (headless runs, tests) records what it is asked; the SDL device plays it.
#include <memory>

#include "platform/audio/AudioBus.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"

namespace platform {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    virtual std::unique_ptr<AudioSource> CreateSource(AudioBus bus) = 0;
    virtual AudioMixer& Mixer() = 0;
    // Once a frame, with the real seconds that passed; a device without a clock of its own ends
    // its clips here.
    virtual void Update(float unscaledSeconds) { (void)unscaledSeconds; }

protected:
    AudioDevice() = default;
};

}  // namespace platform
