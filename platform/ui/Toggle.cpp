/*
 * Applies a toggle's value to its graphic and tells the handlers when it changed.
 */
#include "platform/ui/Toggle.h"

#include "platform/scene/SceneObject.h"

namespace platform {

void Toggle::SetIsOn(bool on) {
    // Done before the equality check, since the constructor leaves the graphic untouched and it
    // may disagree with an unchanged value.
    if (graphic) graphic->SetActive(on);
    if (_isOn == on) return;
    _isOn = on;
    onValueChanged.Invoke(on);
}

}  // namespace platform
