/*
 * Draws four small pictures, three platform figures and a podium, by stacking flat shapes as
 * children of one icon object. Each builder makes the icon with NewIcon, wraps it in a Pen and
 * adds its parts from back to front, since a later part is painted over the earlier ones.
 * Positions and sizes are fractions of the icon, measured from its centre with y upwards, and Pen
 * multiplies them by the size. The builders keep no state, so the returned object is all that is
 * left of a call.
 */
#include "scene/PlatformIcons.h"

#include <algorithm>
#include <string>

#include "platform/ui/Image.h"
#include "scene/Palette.h"

namespace scene {
namespace {

using platform::Color;
using platform::ImageShape;
using platform::SceneObject;
using platform::Vec2;

// Coordinates and sizes in units of a 1 x 1 icon, scaled by the icon's size.
struct Pen {
    SceneObject& icon;
    float size;

    // Adds one part on top of those already there. Multiplying by `size` here lets the builders
    // use the same numbers at every scale: a box 0.46 wide is 23 units in an icon of 50.
    platform::Image& Shape(Vec2 at, Vec2 box, Color color, ImageShape shape, float rotation = 0) {
        // The child count serves as the running number, so the names go Part0, Part1 and so on
        // without a counter in Pen.
        auto& o = icon.CreateChild("Part" + std::to_string(icon.Children().size()));
        o.transform().localPosition = {at.x * size, at.y * size};
        o.transform().size = {box.x * size, box.y * size};
        o.transform().localRotation = rotation;
        auto& image = o.AddComponent<platform::Image>(color, shape);
        // The radius follows the shorter side, so narrow parts do not get oversized corners: the
        // phone's 0.46 by 0.78 frame at size 100 gets 46 * 0.3 = 13.8.
        image.cornerRadius = std::min(box.x, box.y) * size * 0.3f;
        return image;
    }
    // The pencil line round a shape.
    platform::Image& Outlined(Vec2 at, Vec2 box, Color color, ImageShape shape) {
        auto& image = Shape(at, box, color, shape);
        image.outline = Palette::Ink;
        // Line width grows with the icon, 2 units at size 50, but stays at 1 below size 25 so that
        // the line does not thin away.
        image.outlineWidth = std::max(1.0f, size * 0.04f);
        return image;
    }
};

SceneObject& NewIcon(SceneObject& parent, const char* name, float size) {
    auto& icon = parent.CreateChild(name);
    icon.transform().size = {size, size};
    return icon;
}

}  // namespace

SceneObject& PenguinIcon(SceneObject& parent, float size) {
    SceneObject& icon = NewIcon(parent, "Penguin", size);
    Pen pen{icon, size};
    const Color black = Color::Hex(0x23201d);
    const Color orange = Color::Hex(0xf2a23a);
    // Feet first, so the body stands on them.
    pen.Outlined({-0.14f, -0.40f}, {0.22f, 0.12f}, orange, ImageShape::Circle);
    pen.Outlined({0.14f, -0.40f}, {0.22f, 0.12f}, orange, ImageShape::Circle);
    pen.Shape({0, -0.06f}, {0.62f, 0.72f}, black, ImageShape::Circle);          // body
    // Head and body overlap between y 0.09 and 0.30 and neither has an outline, so the two black
    // circles merge into one silhouette.
    pen.Shape({0, 0.30f}, {0.46f, 0.42f}, black, ImageShape::Circle);           // head
    pen.Shape({0, -0.12f}, {0.42f, 0.52f}, Palette::Card, ImageShape::Circle);  // belly
    pen.Shape({-0.09f, 0.34f}, {0.14f, 0.16f}, Palette::Card, ImageShape::Circle);
    pen.Shape({0.09f, 0.34f}, {0.14f, 0.16f}, Palette::Card, ImageShape::Circle);
    pen.Shape({-0.08f, 0.34f}, {0.06f, 0.07f}, black, ImageShape::Circle);  // eyes
    pen.Shape({0.08f, 0.34f}, {0.06f, 0.07f}, black, ImageShape::Circle);
    pen.Shape({0, 0.22f}, {0.16f, 0.10f}, orange, ImageShape::Triangle, 180);  // beak
    return icon;
}

SceneObject& PhoneIcon(SceneObject& parent, float size) {
    SceneObject& icon = NewIcon(parent, "Phone", size);
    Pen pen{icon, size};
    // Drawn light: the iPhone's disc is black.
    const Color frame = Color::Hex(0xe8e4dc);
    pen.Shape({0, 0}, {0.46f, 0.78f}, frame, ImageShape::RoundedRect);
    // The screen spans y -0.27 to 0.31 inside a frame of -0.39 to 0.39. That leaves a strip of
    // 0.08 above it for the dark bar and 0.12 below it for the round button.
    pen.Shape({0, 0.02f}, {0.36f, 0.58f}, Color::Hex(0x5b8fb9), ImageShape::Rect);  // screen
    pen.Shape({0, 0.34f}, {0.12f, 0.04f}, Color::Hex(0x23201d), ImageShape::RoundedRect);
    pen.Shape({0, -0.32f}, {0.08f, 0.08f}, Color::Hex(0x9a948c), ImageShape::Circle);
    return icon;
}

SceneObject& RobotIcon(SceneObject& parent, float size) {
    SceneObject& icon = NewIcon(parent, "Robot", size);
    Pen pen{icon, size};
    const Color green = Color::Hex(0x6fb84a);
    // Antennae, a rounded head, two eyes, the body and its arms.
    pen.Shape({-0.14f, 0.36f}, {0.04f, 0.16f}, green, ImageShape::Rect, 25);
    pen.Shape({0.14f, 0.36f}, {0.04f, 0.16f}, green, ImageShape::Rect, -25);
    pen.Shape({0, 0.18f}, {0.50f, 0.30f}, green, ImageShape::RoundedRect);
    pen.Shape({-0.11f, 0.20f}, {0.07f, 0.07f}, Palette::Card, ImageShape::Circle);
    pen.Shape({0.11f, 0.20f}, {0.07f, 0.07f}, Palette::Card, ImageShape::Circle);
    // The body's top edge and the head's bottom edge both lie at y 0.03, so only the rounded
    // corners mark the neck.
    pen.Shape({0, -0.14f}, {0.50f, 0.34f}, green, ImageShape::RoundedRect);
    // The arms' inner edges are at 0.28 and the body's sides at 0.25; the gap of 0.03 keeps them
    // apart in the same green.
    pen.Shape({-0.33f, -0.10f}, {0.10f, 0.30f}, green, ImageShape::RoundedRect);
    pen.Shape({0.33f, -0.10f}, {0.10f, 0.30f}, green, ImageShape::RoundedRect);
    pen.Shape({-0.12f, -0.36f}, {0.10f, 0.16f}, green, ImageShape::RoundedRect);
    pen.Shape({0.12f, -0.36f}, {0.10f, 0.16f}, green, ImageShape::RoundedRect);
    return icon;
}

SceneObject& PodiumIcon(SceneObject& parent, float size) {
    SceneObject& icon = NewIcon(parent, "Podium", size);
    Pen pen{icon, size};
    // Three steps, the winner's in the middle, and a star over it.
    pen.Outlined({-0.27f, -0.22f}, {0.26f, 0.34f}, Palette::Stone, ImageShape::Rect);
    // All three steps end at y -0.39 and differ only in their tops: -0.05 on the left, -0.15 on
    // the right and 0.11 in the middle. Changing a height means moving its centre by half as much.
    pen.Outlined({0.27f, -0.27f}, {0.26f, 0.24f}, Palette::Wood, ImageShape::Rect);
    pen.Outlined({0, -0.14f}, {0.28f, 0.50f}, Palette::Gold, ImageShape::Rect);
    // Two equal triangles, the second turned half round and set 0.06 lower, overlap into a
    // six-pointed star just above the middle step.
    pen.Shape({0, 0.28f}, {0.26f, 0.20f}, Palette::Accent, ImageShape::Triangle);
    pen.Shape({0, 0.22f}, {0.26f, 0.20f}, Palette::Accent, ImageShape::Triangle, 180);
    return icon;
}

}  // namespace scene
