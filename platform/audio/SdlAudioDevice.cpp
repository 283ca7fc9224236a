/*
 * Plays clips through SDL_mixer channels: the low numbers belong to one source each, the rest are
 * shared by one-shots. A request goes from the source to Chunk, which finds or renders the buffer,
 * and on to StartChannel, which records the owner, bus and volume, sets the level and starts the
 * sound. Mixer writes and source volume changes end in ApplyVolume, which works from that record.
 * Sources hold a plain pointer to the device, which Detach clears when the device goes first.
 */
#include "platform/audio/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#if HANGMAN_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

#include "platform/core/Log.h"

namespace platform {
namespace {

#if HANGMAN_HAVE_ALSA
// alsa-lib's own messages ("cannot find card '0'" and seven more when there is no card) are for
// its developers; why the device did not open is told by SDL's error, which we log.
extern "C" void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}
#endif

void QuietAudioLibraries() {
#if HANGMAN_HAVE_ALSA
    snd_lib_error_set_handler(QuietAlsa);
#endif
}

// False only when the kernel says plainly that there is no sound card; unknown is a yes.
bool MayHaveSoundCard() {
    std::ifstream cards("/proc/asound/cards");
    if (!cards) return !std::ifstream("/proc/version").good();  // Linux without sound support
    std::string first;
    std::getline(cards, first);
    return first.find("no soundcards") == std::string::npos;
}

}  // namespace

class SdlAudioSource : public AudioSource {
public:
    SdlAudioSource(SdlAudioDevice& device, AudioBus bus, int channel)
        : AudioSource(bus), _device(&device), _channel(channel) {}
    ~SdlAudioSource() override {
        if (_device) _device->Forget(*this);
    }

    void Play() override {
        // Stop comes before the checks, so Play without a clip, or at pitch 0, still ends the
        // earlier sound.
        Stop();
        if (!_device || !Clip() || _channel < 0) return;
        if (Mix_Chunk* chunk = _device->Chunk(*Clip(), Pitch(), Loop()))
            _device->StartChannel(_channel, this, chunk, Loop());
    }
    void Stop() override {
        if (_device && _channel >= 0) Mix_HaltChannel(_channel);
    }
    bool IsPlaying() const override {
        return _device && _channel >= 0 && Mix_Playing(_channel) != 0;
    }
    void PlayOneShot(const AudioClipPtr& clip) override {
        if (!_device || !clip) return;
        Mix_Chunk* chunk = _device->Chunk(*clip, Pitch(), false);
        if (!chunk) return;
        const int channel = _device->FreeOneShotChannel();
        if (channel < 0) {
            // Dozens of effects at once: one more would not be heard anyway.
            if (!_device->_warnedNoChannel) Log::Info("Audio: every effect channel is busy.");
            // The flag is never cleared, so a device logs this once and a busy scene does not fill
            // the log.
            _device->_warnedNoChannel = true;
            return;
        }
        _device->StartChannel(channel, this, chunk, false);
    }

    int Channel() const { return _channel; }
    void Detach() {
        _device = nullptr;
        _channel = -1;
    }

protected:
    void VolumeChanged() override {
        if (_device) _device->SourceVolumeChanged(*this);
    }

private:
    SdlAudioDevice* _device;
    int _channel;
};

// Tries the normal driver, then the dummy one. If both fail, _output stays Silent and the channel
// lists stay empty, so later loops over channels do nothing.
SdlAudioDevice::SdlAudioDevice() {
    QuietAudioLibraries();
    std::string why;
    if (OpenOnce(why)) {
        _output = Output::Device;
        Log::Info("Audio: playing through SDL's '" + _driver + "' driver.");
    } else {
        // A machine without a sound card is no fault; a card that fails to open is.
        Log::Write(MayHaveSoundCard() ? LogLevel::Warning : LogLevel::Info,
                   "Audio: cannot open a sound device (" + why + "); trying SDL's dummy driver.");
        // The override priority beats an SDL_AUDIODRIVER set in the environment, which would
        // otherwise pick the driver that has just failed.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (OpenOnce(why)) {
            _output = Output::DummyDriver;
            Log::Info("Audio: running on SDL's dummy driver; nothing will be heard.");
        } else {
            Log::Warning("Audio: the dummy driver failed too (" + why + "); the game runs silent.");
        }
#if SDL_VERSION_ATLEAST(2, 24, 0)
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
#endif
    }
    if (Running()) {
        _channels.resize(kSourceChannels + kOneShotChannels);
        // Filled from 15 down to 0 because CreateSource takes from the back: the first source gets
        // channel 0.
        for (int c = kSourceChannels - 1; c >= 0; --c)
            _freeSourceChannels.push_back(c);
    }
    _mixer.changed.Add(this, [this](const std::string&, float) {
        for (int c = 0; c < static_cast<int>(_channels.size()); ++c)
            ApplyVolume(c);
    });
}

SdlAudioDevice::~SdlAudioDevice() {
    // Sources may live on, so they are cut off first and cannot reach the channels and chunks that
    // Close is about to release.
    for (SdlAudioSource* source : _sources)
        source->Detach();
    _sources.clear();
    Close();
}

// Leaves either everything open or nothing: each failure undoes the steps before it, so the
// constructor can call it a second time.
bool SdlAudioDevice::OpenOnce(std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(AudioClip::kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
        why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    // The device may have settled on another rate or channel count than the 44100 Hz stereo asked
    // for; clips are rendered to what is reported here.
    Mix_QuerySpec(&rate, &format, &channels);
    // We asked SDL not to change the sample format, so anything else means a broken device.
    if (format != AUDIO_S16SYS || rate <= 0 || channels <= 0) {
        why = "the device reports an unusable format";
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    _subsystemUp = true;
    _format = {rate, channels};
    const char* driver = SDL_GetCurrentAudioDriver();
    _driver = driver ? driver : "";
    Mix_AllocateChannels(kSourceChannels + kOneShotChannels);
    Mix_ReserveChannels(kSourceChannels);
    return true;
}

void SdlAudioDevice::Close() {
    if (!_subsystemUp) return;
    // Channels are halted before their chunks are freed. Mix_FreeChunk does not free samples given
    // to Mix_QuickLoad_RAW; clearing the map releases those.
    Mix_HaltChannel(-1);
    for (auto& [key, cached] : _chunks)
        Mix_FreeChunk(cached.chunk);
    _chunks.clear();
    _cacheBytes = 0;
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _subsystemUp = false;
    _output = Output::Silent;
}

// The caller owns the source; the device keeps a plain pointer until Forget. With 16 sources
// alive, a 17th gets channel -1: its own clip cannot play, but its one-shots can.
std::unique_ptr<AudioSource> SdlAudioDevice::CreateSource(AudioBus bus) {
    int channel = -1;
    if (!_freeSourceChannels.empty()) {
        channel = _freeSourceChannels.back();
        _freeSourceChannels.pop_back();
    } else if (Running()) {
        Log::Warning("Audio: no channel left for another source; its own clip stays silent.");
    }
    auto source = std::make_unique<SdlAudioSource>(*this, bus, channel);
    _sources.push_back(source.get());
    return source;
}

Mix_Chunk* SdlAudioDevice::Chunk(const AudioClip& clip, float pitch, bool looping) {
    if (!Running()) return nullptr;
    const int step = PitchStep(pitch);
    if (step == 0) return nullptr;
    const ChunkKey key{clip.Id(), step, looping};
    auto it = _chunks.find(key);
    if (it == _chunks.end()) {
        CachedChunk cached;
        cached.pcm = RenderPcm16(clip, step, _format, looping);
        if (cached.pcm.empty()) return nullptr;
        const size_t bytes = cached.pcm.size() * sizeof(int16_t);
        // The chunk points into cached.pcm and copies nothing, so the vector must stay unchanged
        // as long as the chunk exists.
        cached.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(cached.pcm.data()),
                                         static_cast<Uint32>(bytes));
        if (!cached.chunk) {
            Log::Warning("Audio: cannot prepare '" + clip.Name() + "': " + Mix_GetError());
            return nullptr;
        }
        _cacheBytes += bytes;
        // Moving the vector keeps its buffer where the chunk points.
        it = _chunks.emplace(key, std::move(cached)).first;
        // The new entry is not playing yet, so it has to be named to escape being trimmed before
        // its first use.
        TrimCache(key);
    }
    it->second.lastUse = ++_uses;
    return it->second.chunk;
}

// Mix_Playing is asked first, since a channel that has finished may still name its last chunk.
bool SdlAudioDevice::ChunkPlaying(const Mix_Chunk* chunk) const {
    for (int c = 0; c < static_cast<int>(_channels.size()); ++c) {
        if (Mix_Playing(c) && Mix_GetChunk(c) == chunk) return true;
    }
    return false;
}

// Drops the least recently used chunks until the cache is within its budget. Chunks that are
// sounding and `keep` are passed over, so the cache may stay above the budget until a later render
// trims it again.
void SdlAudioDevice::TrimCache(const ChunkKey& keep) {
    while (_cacheBytes > kCacheBudgetBytes) {
        auto oldest = _chunks.end();
        for (auto it = _chunks.begin(); it != _chunks.end(); ++it) {
            if (it->first == keep || ChunkPlaying(it->second.chunk)) continue;
            if (oldest == _chunks.end() || it->second.lastUse < oldest->second.lastUse) oldest = it;
        }
        if (oldest == _chunks.end()) return;  // everything left is sounding
        _cacheBytes -= oldest->second.pcm.size() * sizeof(int16_t);
        Mix_FreeChunk(oldest->second.chunk);
        _chunks.erase(oldest);
    }
}

int SdlAudioDevice::FreeOneShotChannel() const {
    for (int c = kSourceChannels; c < static_cast<int>(_channels.size()); ++c) {
        if (!Mix_Playing(c)) return c;
    }
    return -1;
}

void SdlAudioDevice::StartChannel(int channel, SdlAudioSource* owner, Mix_Chunk* chunk,
                                  bool looping) {
    // ApplyVolume reads this record, so it has to be written first. The volume is a copy, which
    // lets a one-shot keep its level once its source is gone.
    _channels[static_cast<size_t>(channel)] = {owner, owner->Bus(), owner->Volume()};
    // The level goes on before the sound starts, so a quiet sound never begins with a burst.
    ApplyVolume(channel);
    if (Mix_PlayChannel(channel, chunk, looping ? -1 : 0) < 0)
        Log::Warning(std::string("Audio: cannot play a sound: ") + Mix_GetError());
}

void SdlAudioDevice::ApplyVolume(int channel) {
    const Channel& c = _channels[static_cast<size_t>(channel)];
    // The bus gain can exceed 1, but a channel has no level above full, so the product is cut at
    // 1. Volume 0.5 at 0 dB gives 0.5 * 128 = 64.
    const float level = std::clamp(c.volume * _mixer.BusGain(c.bus), 0.0f, 1.0f);
    Mix_Volume(channel, static_cast<int>(std::lround(level * MIX_MAX_VOLUME)));
}

void SdlAudioDevice::SourceVolumeChanged(SdlAudioSource& source) {
    for (int c = 0; c < static_cast<int>(_channels.size()); ++c) {
        Channel& channel = _channels[static_cast<size_t>(c)];
        if (channel.owner != &source) continue;
        channel.volume = source.Volume();
        ApplyVolume(c);
    }
}

void SdlAudioDevice::Forget(SdlAudioSource& source) {
    if (source.Channel() >= 0) {
        // Halted before it goes back to the list, so the next source takes over a quiet channel.
        Mix_HaltChannel(source.Channel());
        _freeSourceChannels.push_back(source.Channel());
    }
    // Its one-shots play out at the level they had.
    for (Channel& channel : _channels) {
        // An owner left behind could match a later source made at the same address, whose volume
        // would then change these sounds. Mixer writes still reach them.
        if (channel.owner == &source) channel.owner = nullptr;
    }
    _sources.erase(std::remove(_sources.begin(), _sources.end(), &source), _sources.end());
}

}  // namespace platform
