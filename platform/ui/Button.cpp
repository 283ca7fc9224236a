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

void Toggle::SetIsOn(bool on) {
    if (graphic) graphic->SetActive(on);
    if (_isOn == on) return;
    _isOn = on;
    onValueChanged.Invoke(on);
}

}  // namespace platform
