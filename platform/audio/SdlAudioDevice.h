#pragma once
// The sound back end over SDL2_mixer. Every source owns one mixer channel for its own clip;
// one-shots take any free channel of a shared pool. Clips are rendered to the device's format at
// the pitch asked for (in hundredths) and kept in a cache of bounded size.
//
// Opening never stops the game: when the sound device cannot be opened (a machine without a sound
// card), it logs a warning and retries on SDL's "dummy" driver, and when that fails too it runs
// silent, still accepting every call.
//
// The device owns SDL's audio subsystem while it lives. Make it on the main thread; sources may
// outlive it (they fall silent).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/PcmRender.h"

struct Mix_Chunk;

namespace platform {

class SdlAudioSource;

class SdlAudioDevice : public AudioDevice {
public:
    enum class Output { Device, DummyDriver, Silent };
    static constexpr int kSourceChannels = 16;
    static constexpr int kOneShotChannels = 32;
    static constexpr size_t kCacheBudgetBytes = size_t{48} << 20;

    SdlAudioDevice();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    Output GetOutput() const { return _output; }
    // The SDL driver in use ("pulseaudio", "alsa", "dummy"), empty when silent.
    const std::string& DriverName() const { return _driver; }
    const PcmFormat& Format() const { return _format; }

    std::unique_ptr<AudioSource> CreateSource(AudioBus bus) override;
    AudioMixer& Mixer() override { return _mixer; }

private:
    friend class SdlAudioSource;
    struct Channel {
        SdlAudioSource* owner = nullptr;
        AudioBus bus = AudioBus::Effects;
        float volume = 1;
    };
    struct CachedChunk {
        std::vector<int16_t> pcm;
        Mix_Chunk* chunk = nullptr;
        uint64_t lastUse = 0;
    };
    using ChunkKey = std::tuple<uint64_t, int, bool>;  // clip id, pitch step, looping

    bool Running() const { return _output != Output::Silent; }
    bool OpenOnce(std::string& why);
    void Close();

    Mix_Chunk* Chunk(const AudioClip& clip, float pitch, bool looping);
    void TrimCache(const ChunkKey& keep);
    bool ChunkPlaying(const Mix_Chunk* chunk) const;

    int FreeOneShotChannel() const;
    void StartChannel(int channel, SdlAudioSource* owner, Mix_Chunk* chunk, bool looping);
    void ApplyVolume(int channel);
    void SourceVolumeChanged(SdlAudioSource& source);
    void Forget(SdlAudioSource& source);

    AudioMixer _mixer;
    Output _output = Output::Silent;
    std::string _driver;
    PcmFormat _format;
    bool _subsystemUp = false;
    std::vector<Channel> _channels;
    std::vector<int> _freeSourceChannels;
    std::vector<SdlAudioSource*> _sources;
    std::map<ChunkKey, CachedChunk> _chunks;
    size_t _cacheBytes = 0;
    uint64_t _uses = 0;
    bool _warnedNoChannel = false;
};

}  // namespace platform
