#include "framework/audio/DoubleMusicSource.h"

#include <algorithm>

#include "platform/scene/Component.h"

namespace ZYR {

DoubleMusicSource::DoubleMusicSource(platform::Component& host, platform::AudioSource& first,
                                     platform::AudioSource& second)
    : _host(host), _sources{&first, &second} {}

void DoubleMusicSource::CrossFade(platform::AudioClipPtr clip, float maxVolume, float fadingTime,
                                  float delay) {
    if (delay > 0) {
        _host.StartCoroutine(CrossFadeLater(std::move(clip), maxVolume, fadingTime, delay));
    } else {
        CrossFadeNow(clip, maxVolume, fadingTime);
    }
}

platform::Sequence DoubleMusicSource::CrossFadeLater(platform::AudioClipPtr clip, float maxVolume,
                                                     float fadingTime, float delay) {
    co_await platform::Wait(delay);
    CrossFadeNow(clip, maxVolume, fadingTime);
}

void DoubleMusicSource::CrossFadeNow(const platform::AudioClipPtr& clip, float maxVolume,
                                     float fadingTime) {
    if (!clip) return;
    const int next = _next;
    const int other = 1 - next;
    platform::AudioSource& incoming = *_sources[next];
    platform::AudioSource& outgoing = *_sources[other];
    if (incoming.Clip() == clip) {
        // The next source kept this track running after fading it out. If the leading source
        // plays the same track, it is already heard; otherwise (a return to the previous track)
        // the next source fades back in where it is instead of the request being dropped.
        if (outgoing.Clip() == clip && outgoing.IsPlaying()) return;
        if (!incoming.IsPlaying()) {
            incoming.SetLoop(true);
            incoming.Play();
        }
    } else {
        // Silent before it starts, so the track never begins with a burst.
        incoming.SetVolume(0);
        incoming.SetClip(clip);
        incoming.SetLoop(true);
        incoming.Play();
    }
    StartFade(next, maxVolume, fadingTime);
    StartFade(other, 0, fadingTime);
    _next = other;
}

void DoubleMusicSource::StartFade(int index, float to, float duration) {
    _fades[index].Stop();
    _fades[index] = _host.StartCoroutine(Fade(index, to, duration));
}

platform::Sequence DoubleMusicSource::Fade(int index, float to, float duration) {
    platform::AudioSource& source = *_sources[index];
    const float from = source.Volume();
    const double start = _host.Time().Time();
    for (;;) {
        const double elapsed = _host.Time().Time() - start;
        const float t =
            duration > 0 ? static_cast<float>(std::clamp(elapsed / duration, 0.0, 1.0)) : 1.0f;
        source.SetVolume(t >= 1 ? to : from + (to - from) * t);
        // A fade past full level (or below silence) ends on time rather than never.
        if (t >= 1 || source.Volume() == to) co_return;
        co_await platform::NextFrame();
    }
}

}  // namespace ZYR
