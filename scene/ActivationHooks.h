#pragma once
// Calls the scene's own actions when its object comes alive or goes off: resets a piece of
// scenery to its first look each time it is shown.
#include <functional>

#include "platform/scene/Component.h"

namespace scene {

class ActivationHooks : public platform::Component {
public:
    std::function<void()> onEnable;
    std::function<void()> onDisable;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace scene
