#pragma once
// Colours the tries counter by the drawing: plain ink while no part of the figure shows, the
// miss colour from the first wrong letter on (a round start or a revive clears it again).
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace platform {
class Label;
}
namespace ZYR {
class StickmanController;
}

namespace scene {

class TriesCounterLook : public platform::Component {
public:
    ZYR::StickmanController* figure = nullptr;
    platform::Label* label = nullptr;
    platform::Color plain{};
    platform::Color missed{};

protected:
    void Start() override { LateUpdate(); }
    void LateUpdate() override;
};

}  // namespace scene
