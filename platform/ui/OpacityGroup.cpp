/*
 * Both functions start at the object itself and climb through its parents, heeding only enabled
 * groups: alphas of 0.5 and 0.5 give 0.25, and one refusing group is enough to stop touches.
 */
#include "platform/ui/OpacityGroup.h"

#include "platform/scene/SceneObject.h"

namespace platform {

float EffectiveAlpha(const SceneObject& object) {
    float alpha = 1;
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        if (auto* g = o->GetComponent<OpacityGroup>(); g && g->enabled()) alpha *= g->alpha;
    }
    return alpha;
}

bool TouchesReach(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        if (auto* g = o->GetComponent<OpacityGroup>(); g && g->enabled()) {
            if (!g->interactable || !g->blocksRaycasts) return false;
        }
    }
    return true;
}

}  // namespace platform
