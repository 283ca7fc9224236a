#pragma once
// Multiplies the opacity of everything below its object, and can make the subtree ignore touches.
#include "platform/scene/Component.h"

namespace platform {

class SceneObject;

class OpacityGroup : public Component {
public:
    OpacityGroup() = default;
    explicit OpacityGroup(float alpha) : alpha(alpha) {}

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// The product of every opacity group from the object up to its scene root.
float EffectiveAlpha(const SceneObject& object);
// False when an opacity group on the way up is not interactable or lets touches through.
bool TouchesReach(const SceneObject& object);

}  // namespace platform
