/*
 * Asks the audio controller for one random effect and one random track, either from a delayed call
 * set up in Awake or directly through StartSounds.
 */
#include "framework/audio/AudioPlayer.h"

#include "platform/audio/AudioSource.h"

namespace ZYR {

void AudioPlayer::Awake() {
    if (PlayOnAwake) Invoke("StartSounds", Delay, [this] { StartSounds(); });
}

void AudioPlayer::StartSounds() {
    AudioController* audio = AudioController::Instance();
    // Without a controller the request is dropped, not retried.
    if (!audio) return;
    if (!audioClipsSFX.empty()) audio->PlaySFX(audioClipsSFX, 0.85f, 1.15f);
    if (audioClipsMusic.empty()) return;
    if (ForcePlay && audio->MusicSource) {
        audio->MusicSource->Stop();
        audio->MusicSource->SetClip(nullptr);
    }
    audio->PlayMusic(audioClipsMusic);
}

}  // namespace ZYR
