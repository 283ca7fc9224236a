/*
 * Stops the owned source, if one is set, on destruction.
 */
#include "scene/OwnedAudioSource.h"

namespace scene {

void OwnedAudioSource::OnDestroy() {
    if (source) source->Stop();
}

}  // namespace scene
