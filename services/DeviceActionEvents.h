#pragma once
// Hears the game's requests for the device actions ("settings_rate" opens the store page,
// "settings_feedback" the feedback e-mail, "open_cross_promotion" the other game's page) for as
// long as it lives; it sits next to the services boot, in the scene that lasts the whole run.
#include "platform/scene/Component.h"

namespace ZYR {

class DeviceActionEvents : public platform::Component {
protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace ZYR
