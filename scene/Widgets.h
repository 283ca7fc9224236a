#pragma once
// The small building blocks of the scene's interface: cards, labels, buttons, a coin and the
// check slots of the chest meter, all in the paper-and-pencil look of the palette.
#include <string>

#include "platform/scene/Math.h"
#include "platform/scene/SceneObject.h"
#include "scene/Palette.h"

namespace platform {
class Button;
class Label;
class Toggle;
}  // namespace platform

namespace scene {

// A rounded card of the given colour.
platform::SceneObject& Panel(platform::SceneObject& parent, const char* name, platform::Vec2 at,
                             platform::Vec2 size, platform::Color color);
platform::Label& Text(platform::SceneObject& parent, const char* name, platform::Vec2 at,
                      platform::Vec2 size, const std::string& text, float fontSize,
                      platform::Color color = Palette::Ink);
// A rounded button with a bold caption in white or ink, whichever reads better on its colour.
platform::Button& TextButton(platform::SceneObject& parent, const char* name, platform::Vec2 at,
                             platform::Vec2 size, const std::string& text, float fontSize,
                             platform::Color color);
// A gold coin of the given diameter.
platform::SceneObject& Coin(platform::SceneObject& parent, const char* name, platform::Vec2 at,
                            float diameter);
// A full-view page that dims what is behind it and takes the touches meant for it.
platform::SceneObject& DimmedPage(platform::SceneObject& parent, const char* name);
// The page of a screen shown over the menus at `at`: hidden until its screen fades it in, the
// menu behind it dimmed by `dim` (the alpha of the shade), its touches taken.
platform::SceneObject& PopupPage(platform::SceneObject& parent, const char* name, platform::Vec2 at,
                                 float dim);
// A round slot with a check mark that shows while the toggle is on (off at first).
platform::Toggle& CheckSlot(platform::SceneObject& parent, const char* name, platform::Vec2 at,
                            float diameter);

}  // namespace scene
