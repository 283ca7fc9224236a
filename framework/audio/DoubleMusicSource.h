#pragma once
// The music player: two looping sources and a flag that says which one takes the next track.
// A cross-fade starts the track on that source while the other fades to silence (it keeps
// playing, unheard), so consecutive tracks overlap for the fade time. Its fades run as timed
// sequences of the component that hosts it, and end with it.
#include "platform/audio/AudioSource.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Sequence.h"

namespace platform {
class Component;
}

namespace ZYR {

class DoubleMusicSource {
public:
    DoubleMusicSource(platform::Component& host, platform::AudioSource& first,
                      platform::AudioSource& second);
    DoubleMusicSource(const DoubleMusicSource&) = delete;
    DoubleMusicSource& operator=(const DoubleMusicSource&) = delete;

    // After `delay` seconds of game time, fades the clip in to `maxVolume` on the next source
    // and the other source out, over `fadingTime` seconds. When the next source already holds
    // the clip and the other one plays it too, nothing changes.
    void CrossFade(platform::AudioClipPtr clip, float maxVolume, float fadingTime, float delay);

    platform::AudioSource& Source(int index) const { return *_sources[index & 1]; }
    // The source that takes the next track.
    platform::AudioSource& Next() const { return *_sources[_next]; }
    bool IsFading(int index) const { return _fades[index & 1].IsRunning(); }

private:
    void CrossFadeNow(const platform::AudioClipPtr& clip, float maxVolume, float fadingTime);
    platform::Sequence CrossFadeLater(platform::AudioClipPtr clip, float maxVolume,
                                      float fadingTime, float delay);
    void StartFade(int index, float to, float duration);
    platform::Sequence Fade(int index, float to, float duration);

    platform::Component& _host;
    platform::AudioSource* _sources[2];
    platform::RoutineHandle _fades[2];
    int _next = 0;
};

}  // namespace ZYR
