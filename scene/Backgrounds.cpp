/*
 * Draws two backgrounds from plain shapes under the camera object and returns pointers to them.
 * Each starts with a stepped gradient from Bands, and its clouds or hills are added after it. The
 * mountains are left inactive, so the sky is the one shown until a caller switches them.
 */
#include "scene/Backgrounds.h"

#include "platform/ui/Image.h"
#include "scene/Palette.h"
#include "scene/Stage.h"

namespace scene {
namespace {

using platform::Color;
using platform::ImageShape;
using platform::SceneObject;
using platform::Vec2;

void Shape(SceneObject& parent, const char* name, Vec2 at, Vec2 size, Color color,
           ImageShape shape) {
    auto& o = parent.CreateChild(name);
    o.transform().localPosition = at;
    o.transform().size = size;
    auto& image = o.AddComponent<platform::Image>(color, shape);
    // Half the height gives a rounded shape fully round ends: a cloud 150 by 40 gets a radius of
    // 20.
    image.cornerRadius = size.y / 2;
}

// Horizontal bands from `top` to `bottom` colour: a gradient in a few strokes.
void Bands(SceneObject& parent, Color top, Color bottom, int count) {
    // Eight bands are 120 high each, with centres from 420 down to -420. The count must be at
    // least 2, since the blend divides by count - 1.
    const float height = 960.0f / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(count - 1);
        // The extra unit of height makes neighbouring bands overlap, so no gap shows between them.
        Shape(parent, "Band", {0, 480 - height * (static_cast<float>(i) + 0.5f)}, {540, height + 1},
              Color::Lerp(top, bottom, t), ImageShape::Rect);
    }
}

}  // namespace

BackgroundObjects BuildBackgrounds(SceneObject& camera) {
    auto& sky = camera.CreateChild("BackgroundSky");
    Bands(sky, Color::Hex(0xd8ecf7), Palette::Paper, 8);
    const Color cloud = Color::Hex(0xffffff, 0.85f);
    Shape(sky, "Cloud1", {-150, 400}, {150, 40}, cloud, ImageShape::RoundedRect);
    Shape(sky, "Cloud1Top", {-170, 420}, {70, 44}, cloud, ImageShape::RoundedRect);
    Shape(sky, "Cloud2", {170, 330}, {120, 34}, cloud, ImageShape::RoundedRect);
    Shape(sky, "Cloud2Top", {185, 348}, {56, 36}, cloud, ImageShape::RoundedRect);
    Shape(sky, "Cloud3", {-40, -300}, {130, 30}, Color::Hex(0xffffff, 0.6f),
          ImageShape::RoundedRect);

    auto& mountains = camera.CreateChild("BackgroundMountains");
    Bands(mountains, Color::Hex(0xe9e4da), Palette::Paper, 8);
    // The range stands on the stage's ground line, behind the gallows: the tiles and the keyboard
    // below it keep the plain page.
    constexpr float g = kGroundY;
    // Each hill's centre is half its height above g, so its base rests on the ground line: 230 / 2
    // = 115.
    Shape(mountains, "Far1", {-160, g + 115}, {420, 230}, Color::Hex(0xd3cdc2),
          ImageShape::Triangle);
    Shape(mountains, "Far2", {190, g + 100}, {380, 200}, Color::Hex(0xd9d3c8),
          ImageShape::Triangle);
    // The peak is at g + 150. The cap added next keeps the same proportions, 30 high and 30 * 460
    // / 150 = 92 wide, with its top at g + 151; change the two together.
    Shape(mountains, "Near1", {-20, g + 75}, {460, 150}, Color::Hex(0xc6bfb3),
          ImageShape::Triangle);
    // The snow cap shares the near peak's slopes.
    Shape(mountains, "Snow", {-20, g + 136}, {92, 30}, Color::Hex(0xf6f3ee), ImageShape::Triangle);
    // Eight high and centred at g - 4, so the strip's upper edge is the ground line itself.
    Shape(mountains, "Ground", {0, g - 4}, {540, 8}, Color::Hex(0xc0b8aa), ImageShape::Rect);
    mountains.SetActive(false);
    return {&sky, &mountains};
}

}  // namespace scene
