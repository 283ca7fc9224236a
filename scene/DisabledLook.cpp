/*
 * Copies a button's interactable state to its group's opacity late in each frame, so no caller has
 * to report a change.
 */
#include "scene/DisabledLook.h"

#include "platform/ui/Button.h"
#include "platform/ui/OpacityGroup.h"

namespace scene {

void DisabledLook::LateUpdate() {
    if (!button || !group) return;
    const float alpha = button->interactable ? 1.0f : disabledAlpha;
    // Writes only on a difference, leaving an unchanged group untouched.
    if (group->alpha != alpha) group->alpha = alpha;
}

}  // namespace scene
