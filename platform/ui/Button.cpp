/*
 * Click runs its callbacks only after CanClick passes, so a refused tap returns false with nothing
 * invoked.
 */
#include "platform/ui/Button.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/OpacityGroup.h"

namespace platform {

bool Button::CanClick() const {
    return interactable && isActiveAndEnabled() && TouchesReach(gameObject());
}

bool Button::Click() {
    if (!CanClick()) return false;
    onClick.Invoke();
    return true;
}

}  // namespace platform
