#pragma once
// A filled shape or picture: a rounded rectangle, a circle or a named sprite, with a colour and a
// fill amount (0..1, left to right or radial) for meters and timers.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace platform {

enum class ImageShape { Rect, RoundedRect, Circle, Triangle, Sprite };
enum class FillMethod { Horizontal, Vertical, Radial };

class Image : public Component {
public:
    Image() = default;
    explicit Image(Color color, ImageShape shape = ImageShape::RoundedRect)
        : color(color), shape(shape) {}

    Color color{1, 1, 1, 1};
    ImageShape shape = ImageShape::RoundedRect;
    std::string sprite;  // for ImageShape::Sprite: a name the renderer knows how to draw
    float cornerRadius = 12;
    float fillAmount = 1;
    FillMethod fillMethod = FillMethod::Horizontal;
    Color outline{0, 0, 0, 0};
    float outlineWidth = 0;
};

}  // namespace platform
