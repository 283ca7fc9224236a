#pragma once
// Places the active children of its object in a row or a column, centred, with a spacing, using
// each child's layout size. Runs after every frame's updates, so a layout change shows at once.
#include "platform/scene/Component.h"

namespace platform {

enum class LayoutDirection { Horizontal, Vertical };

class LayoutGroup : public Component {
public:
    explicit LayoutGroup(LayoutDirection direction = LayoutDirection::Horizontal, float spacing = 0)
        : direction(direction), spacing(spacing) {}

    LayoutDirection direction;
    float spacing;

    // Positions the children now (also done every frame).
    void Arrange();

protected:
    void LateUpdate() override { Arrange(); }
};

}  // namespace platform
