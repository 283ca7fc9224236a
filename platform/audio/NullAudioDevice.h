#pragma once
// The silent device of headless runs and tests. It records what it was asked to play and every
// mixer write (the most recent few thousand of each), and ends a source's own clip once the
// clip's length at its pitch has passed in Update.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace platform {

class NullAudioSource;

class NullAudioDevice : public AudioDevice {
public:
    struct Playback {
        const AudioSource* source;
        AudioClipPtr clip;
        AudioBus bus;
        float pitch;
        float volume;
        bool oneShot;
        bool loop;
    };
    struct MixerWrite {
        std::string name;
        float decibels;
    };
    static constexpr size_t kHistoryLimit = 4096;

    NullAudioDevice();
    ~NullAudioDevice() override;
    NullAudioDevice(const NullAudioDevice&) = delete;
    NullAudioDevice& operator=(const NullAudioDevice&) = delete;

    std::unique_ptr<AudioSource> CreateSource(AudioBus bus) override;
    AudioMixer& Mixer() override { return _mixer; }
    void Update(float unscaledSeconds) override;

    const std::deque<Playback>& Played() const { return _played; }
    const std::deque<MixerWrite>& MixerWrites() const { return _mixerWrites; }
    void ClearHistory();
    size_t SourceCount() const { return _sources.size(); }

private:
    friend class NullAudioSource;
    void Record(Playback playback);
    void Forget(NullAudioSource* source);

    AudioMixer _mixer;
    std::vector<NullAudioSource*> _sources;
    std::deque<Playback> _played;
    std::deque<MixerWrite> _mixerWrites;
};

}  // namespace platform
