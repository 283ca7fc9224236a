/*
 * Builds marks as child objects of a given parent and returns each new object to the caller. The
 * tick and the cross are empty square holders whose two strokes are placed relative to their
 * centre, so moving or scaling the holder carries the whole mark. Both go through the
 * single-stroke function, which turns a pair of end points into a centred, rotated bar.
 */
#include "scene/PencilMarks.h"

#include <cmath>
#include <numbers>

#include "platform/ui/Image.h"
#include "scene/Palette.h"

namespace scene {

using platform::SceneObject;
using platform::Vec2;

SceneObject& PencilStroke(SceneObject& parent, const char* name, Vec2 from, Vec2 to, float width,
                          platform::Color color) {
    auto& stroke = parent.CreateChild(name);
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    // The bar runs past both ends by half its width: the round caps sit on the ends.
    stroke.transform().size = {std::hypot(dx, dy) + width, width};
    stroke.transform().localPosition = {(from.x + to.x) / 2, (from.y + to.y) / 2};
    // From (0, 0) to (10, 10) this gives 45 degrees; two equal points give 0, and the bar is then
    // as long as it is wide.
    float degrees = std::atan2(dy, dx) * 180.0f / std::numbers::pi_v<float>;
    // A level stroke is drawn as a plain bar; a hair of a turn keeps the pencil's round ends.
    if (std::fabs(std::fmod(degrees, 360.0f)) < 0.5f) degrees = 0.6f;
    stroke.transform().localRotation = degrees;
    stroke.AddComponent<platform::Image>(color, platform::ImageShape::Rect);
    return stroke;
}

SceneObject& PencilTick(SceneObject& parent, const char* name, Vec2 centre, float size,
                        platform::Color color) {
    auto& tick = parent.CreateChild(name);
    tick.transform().localPosition = centre;
    tick.transform().size = {size, size};
    const float s = size / 2;
    // Both strokes share this point, so they join at the bottom. For size 20, s is 10, the point
    // is (-1.5, -7) and the strokes are 4 wide.
    const Vec2 low{-0.15f * s, -0.7f * s};
    const float width = std::max(2.5f, size * 0.2f);
    PencilStroke(tick, "Short", {-0.8f * s, 0.05f * s}, low, width, color);
    PencilStroke(tick, "Long", low, {0.85f * s, 0.8f * s}, width, color);
    return tick;
}

SceneObject& MarkBadge(SceneObject& parent, const char* name, Vec2 centre, float diameter) {
    auto& badge = parent.CreateChild(name);
    badge.transform().localPosition = centre;
    badge.transform().size = {diameter, diameter};
    auto& image = badge.AddComponent<platform::Image>(Palette::Card, platform::ImageShape::Circle);
    image.outline = Palette::Ink;
    image.outlineWidth = 1.5f;
    return badge;
}

SceneObject& PencilCross(SceneObject& parent, const char* name, Vec2 centre, float size,
                         platform::Color color) {
    auto& cross = parent.CreateChild(name);
    cross.transform().localPosition = centre;
    cross.transform().size = {size, size};
    // The arms stop at 80% of the half size, as the stroke's width adds to their length: size 20
    // gives corners at 8.
    const float s = size / 2 * 0.8f;
    const float width = std::max(2.5f, size * 0.18f);
    PencilStroke(cross, "Down", {-s, s}, {s, -s}, width, color);
    PencilStroke(cross, "Up", {-s, -s}, {s, s}, width, color);
    return cross;
}

}  // namespace scene
