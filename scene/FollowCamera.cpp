/*
 * Copies the target's position on start and on each late update, if one is set.
 */
#include "scene/FollowCamera.h"

#include "platform/scene/Transform.h"

namespace scene {

void FollowCamera::Start() {
    LateUpdate();
}

void FollowCamera::LateUpdate() {
    if (target) transform().localPosition = target->Position();
}

}  // namespace scene
