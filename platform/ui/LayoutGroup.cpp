#include "platform/ui/LayoutGroup.h"

#include <vector>

#include "platform/scene/SceneObject.h"

namespace platform {

void LayoutGroup::Arrange() {
    std::vector<SceneObject*> children;
    for (const auto& c : gameObject().Children()) {
        if (c->ActiveSelf() && !c->IsDestroyed()) children.push_back(c.get());
    }
    if (children.empty()) return;
    const bool horizontal = direction == LayoutDirection::Horizontal;
    float total = spacing * static_cast<float>(children.size() - 1);
    for (SceneObject* c : children) {
        const Vec2 s =
            c->transform().size;  // sizes, not scales: a pulsing tile does not push its row
        total += horizontal ? s.x : s.y;
    }
    // Rows run left to right and columns top to bottom (y grows upwards in the world).
    float cursor = horizontal ? -total / 2 : total / 2;
    for (SceneObject* c : children) {
        const Vec2 s =
            c->transform().size;  // sizes, not scales: a pulsing tile does not push its row
        if (horizontal) {
            c->transform().localPosition = {cursor + s.x / 2, 0};
            cursor += s.x + spacing;
        } else {
            c->transform().localPosition = {0, cursor - s.y / 2};
            cursor -= s.y + spacing;
        }
    }
}

}  // namespace platform
