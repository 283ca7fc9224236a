#pragma once
// Keeps an audio source alive as long as the scene: the game only holds a plain pointer to it.
#include <memory>

#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"

namespace scene {

class OwnedAudioSource : public platform::Component {
public:
    std::unique_ptr<platform::AudioSource> source;

protected:
    void OnDestroy() override;
};

}  // namespace scene
