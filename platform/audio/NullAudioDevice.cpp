/*
 * Notes requests and counts time instead of making sound. Play and PlayOneShot hand a Playback to
 * the device's history, and Update passes the frame's seconds to each registered source, which
 * decides whether its own clip is over. Device and sources point at each other without owning: a
 * source that dies first removes itself through Forget, and a device that dies first detaches the
 * sources left.
 */
#include "platform/audio/NullAudioDevice.h"

#include <algorithm>

namespace platform {

class NullAudioSource : public AudioSource {
public:
    NullAudioSource(NullAudioDevice& device, AudioBus bus) : AudioSource(bus), _device(&device) {}
    ~NullAudioSource() override {
        if (_device) _device->Forget(this);
    }

    void Play() override {
        _elapsed = 0;
        _playing = Clip() && Pitch() > 0;
        // Recorded even at pitch 0, where nothing plays.
        if (_device && Clip())
            _device->Record({this, Clip(), Bus(), Pitch(), Volume(), false, Loop()});
    }
    void Stop() override { _playing = false; }
    bool IsPlaying() const override { return _playing; }
    void PlayOneShot(const AudioClipPtr& clip) override {
        if (_device && clip) _device->Record({this, clip, Bus(), Pitch(), Volume(), true, false});
    }

    void Advance(float seconds) {
        if (!_playing || Loop()) return;
        _elapsed += seconds;
        // Clip() is set whenever _playing is, as SetClip stops the source first. A 2 s clip at
        // pitch 0.5 ends at 4 s elapsed: 4 * 0.5 = 2.
        if (_elapsed * Pitch() >= Clip()->Length()) _playing = false;
    }
    void Detach() { _device = nullptr; }

private:
    NullAudioDevice* _device;
    double _elapsed = 0;
    bool _playing = false;
};

NullAudioDevice::NullAudioDevice() {
    _mixer.changed.Add(this, [this](const std::string& name, float decibels) {
        _mixerWrites.push_back({name, decibels});
        if (_mixerWrites.size() > kHistoryLimit) _mixerWrites.pop_front();
    });
}

NullAudioDevice::~NullAudioDevice() {
    for (NullAudioSource* source : _sources)
        source->Detach();
}

std::unique_ptr<AudioSource> NullAudioDevice::CreateSource(AudioBus bus) {
    auto source = std::make_unique<NullAudioSource>(*this, bus);
    _sources.push_back(source.get());
    return source;
}

void NullAudioDevice::Update(float unscaledSeconds) {
    for (NullAudioSource* source : _sources)
        source->Advance(unscaledSeconds);
}

void NullAudioDevice::ClearHistory() {
    _played.clear();
    _mixerWrites.clear();
}

void NullAudioDevice::Record(Playback playback) {
    _played.push_back(std::move(playback));
    // Entry 4097 pushes out the oldest.
    if (_played.size() > kHistoryLimit) _played.pop_front();
}

void NullAudioDevice::Forget(NullAudioSource* source) {
    _sources.erase(std::remove(_sources.begin(), _sources.end(), source), _sources.end());
}

}  // namespace platform
