/*
 * Passes enabling and disabling on to optional callbacks, skipping unset ones.
 */
#include "scene/ActivationHooks.h"

namespace scene {

void ActivationHooks::OnEnable() {
    if (onEnable) onEnable();
}

void ActivationHooks::OnDisable() {
    if (onDisable) onDisable();
}

}  // namespace scene
