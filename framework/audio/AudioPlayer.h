#pragma once
// Plays a chosen effect and/or music when its scene object comes alive (after `Delay` seconds),
// through the audio controller. With `ForcePlay` the controller's MusicSource is stopped and
// emptied first, so the music is asked for afresh whatever was playing.
#include "framework/audio/AudioController.h"
#include "platform/scene/Component.h"

namespace ZYR {

class AudioPlayer : public platform::Component {
public:
    AudioController::ClipList audioClipsMusic;
    AudioController::ClipList audioClipsSFX;
    bool PlayOnAwake = true;
    float Delay = 0;
    bool ForcePlay = false;

    void StartSounds();

protected:
    void Awake() override;
};

}  // namespace ZYR
