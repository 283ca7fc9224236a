#pragma once
// A source plays its own clip (once or looping) and any number of one-shots over it, into one
// bus of its device's mixer. Volume (0..1) scales everything the source plays, at once; pitch is
// the playback speed of what is started afterwards (0.5 plays an octave lower and twice as long;
// 0 or less plays nothing). Made by an AudioDevice; the device may go first, after which the
// source is silent.
#include "platform/audio/AudioBus.h"
#include "platform/audio/AudioClip.h"

namespace platform {

class AudioSource {
public:
    virtual ~AudioSource() = default;
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    AudioBus Bus() const { return _bus; }

    // Giving the source a clip stops what its own clip was playing (one-shots go on).
    void SetClip(AudioClipPtr clip);
    const AudioClipPtr& Clip() const { return _clip; }
    void SetLoop(bool loop) { _loop = loop; }
    bool Loop() const { return _loop; }
    // Held to 0..1; a value that is not a number is ignored.
    void SetVolume(float volume);
    float Volume() const { return _volume; }
    // Held to 0 and above; a value that is not a number is ignored.
    void SetPitch(float pitch);
    float Pitch() const { return _pitch; }

    // Plays the own clip from its start (restarting it), looping when Loop() is set.
    virtual void Play() = 0;
    virtual void Stop() = 0;
    // Whether the own clip is sounding; one-shots do not count.
    virtual bool IsPlaying() const = 0;
    // Plays the clip once at the current pitch, over whatever the source is playing.
    virtual void PlayOneShot(const AudioClipPtr& clip) = 0;

protected:
    explicit AudioSource(AudioBus bus) : _bus(bus) {}
    virtual void VolumeChanged() {}

private:
    AudioBus _bus;
    AudioClipPtr _clip;
    bool _loop = false;
    float _volume = 1;
    float _pitch = 1;
};

}  // namespace platform
