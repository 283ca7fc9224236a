#pragma once
// Greys a button out while it does not take taps, so the player can see that it is resting (the
// shop button while a round is being ended).
#include "platform/scene/Component.h"

namespace platform {
class Button;
class OpacityGroup;
}  // namespace platform

namespace scene {

class DisabledLook : public platform::Component {
public:
    platform::Button* button = nullptr;
    platform::OpacityGroup* group = nullptr;
    float disabledAlpha = 0.45f;

protected:
    void LateUpdate() override;
};

}  // namespace scene
