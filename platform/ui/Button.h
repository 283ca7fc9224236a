#pragma once
// A tap target. Click() is what a tap that hits the button does; it is refused while the button,
// its object or an opacity group above it is not interactable.
#include "platform/core/CallbackList.h"
#include "platform/scene/Component.h"

namespace platform {

class Button : public Component {
public:
    bool interactable = true;
    CallbackList<> onClick;

    bool CanClick() const;
    // True when the click went through.
    bool Click();
};

}  // namespace platform
