#pragma once
// The pet's footstep effects: its walk and run call these as each paw touches the ground, and
// each plays every effect of its list, in list order.
#include <vector>

#include "platform/scene/Component.h"

namespace platform {
class ParticleEffect;
}

namespace companions {

class PetEvents : public platform::Component {
public:
    std::vector<platform::ParticleEffect*> LeftSteps;
    std::vector<platform::ParticleEffect*> RightSteps;
    std::vector<platform::ParticleEffect*> FrontSteps;
    std::vector<platform::ParticleEffect*> BackSteps;

    void LeftStep() { Play(LeftSteps); }
    void RightStep() { Play(RightSteps); }
    void FrontPaws() { Play(FrontSteps); }
    void BackPaws() { Play(BackSteps); }

private:
    static void Play(const std::vector<platform::ParticleEffect*>& effects);
};

}  // namespace companions
