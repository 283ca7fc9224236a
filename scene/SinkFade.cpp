/*
 * Sets an object's opacity from its local height on each late update: with restY 0 and depth 150,
 * a height of -75 gives 1 - 75 / 150 = 0.5.
 */
#include "scene/SinkFade.h"

#include <algorithm>

#include "platform/scene/SceneObject.h"
#include "platform/ui/OpacityGroup.h"

namespace scene {

float SinkFade::AlphaAt(float y, float restY, float depth) {
    // Avoids dividing by zero: without a depth the fade becomes a step at restY.
    if (depth <= 0) return y >= restY ? 1.0f : 0.0f;
    return std::clamp(1 - (restY - y) / depth, 0.0f, 1.0f);
}

void SinkFade::Awake() {
    _group = gameObject().GetComponent<platform::OpacityGroup>();
    if (!_group) _group = &gameObject().AddComponent<platform::OpacityGroup>();
}

void SinkFade::LateUpdate() {
    _group->alpha = AlphaAt(transform().localPosition.y, restY, depth);
}

}  // namespace scene
