/*
 * Bursts the listed effects in order, skipping null entries and those that are inactive or
 * disabled.
 */
#include "companions/PetEvents.h"

#include "platform/scene/ParticleEffect.h"

namespace companions {

void PetEvents::Play(const std::vector<platform::ParticleEffect*>& effects) {
    for (platform::ParticleEffect* effect : effects) {
        if (effect && effect->isActiveAndEnabled()) effect->Burst();
    }
}

}  // namespace companions
