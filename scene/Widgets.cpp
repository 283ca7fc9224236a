/*
 * Creates the interface's small parts: each function adds a child object, places and sizes it, and
 * attaches the components that draw it or take input. Larger parts reuse smaller ones, as a text
 * button is a Panel with a Text inside. No state is kept here; the returned references point into
 * the scene tree under the given parent.
 */
#include "scene/Widgets.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/Toggle.h"
#include "scene/Contrast.h"

namespace scene {

using platform::SceneObject;
using platform::Vec2;

SceneObject& Panel(SceneObject& parent, const char* name, Vec2 at, Vec2 size,
                   platform::Color color) {
    auto& o = parent.CreateChild(name);
    o.transform().localPosition = at;
    o.transform().size = size;
    auto& image = o.AddComponent<platform::Image>(color, platform::ImageShape::RoundedRect);
    image.cornerRadius = 18;
    return o;
}

platform::Label& Text(SceneObject& parent, const char* name, Vec2 at, Vec2 size,
                      const std::string& text, float fontSize, platform::Color color) {
    auto& o = parent.CreateChild(name);
    o.transform().localPosition = at;
    o.transform().size = size;
    return o.AddComponent<platform::Label>(text, fontSize, color);
}

platform::Button& TextButton(SceneObject& parent, const char* name, Vec2 at, Vec2 size,
                             const std::string& text, float fontSize, platform::Color color) {
    auto& o = Panel(parent, name, at, size, color);
    // The caption has the card's full size and sits at its centre, so both share the same bounds.
    Text(o, "Label", {0, 0}, size, text, fontSize, CaptionOn(color)).bold = true;
    return o.AddComponent<platform::Button>();
}

SceneObject& Coin(SceneObject& parent, const char* name, Vec2 at, float diameter) {
    auto& coin = parent.CreateChild(name);
    coin.transform().localPosition = at;
    coin.transform().size = {diameter, diameter};
    auto& face = coin.AddComponent<platform::Image>(Palette::Accent, platform::ImageShape::Circle);
    face.outline = Palette::CoinEdge;
    face.outlineWidth = 2;
    // A pencil-drawn inner ring makes it read as a coin, not a dot.
    auto& ring = coin.CreateChild("Ring");
    // The ring scales with the coin: a diameter of 20 gives an inner ring of 12.4. Its fill is
    // fully transparent, so only the outline shows.
    ring.transform().size = {diameter * 0.62f, diameter * 0.62f};
    auto& ringImage = ring.AddComponent<platform::Image>(platform::Color{0, 0, 0, 0},
                                                         platform::ImageShape::Circle);
    ringImage.outline = Palette::CoinEdge;
    ringImage.outlineWidth = 1.5f;
    return coin;
}

SceneObject& DimmedPage(SceneObject& parent, const char* name) {
    auto& page = parent.CreateChild(name);
    // No position is set, so the page stays centred on its parent; PopupPage takes one for screens
    // placed elsewhere.
    page.transform().size = {540, 960};
    page.AddComponent<platform::Image>(Palette::Dim, platform::ImageShape::Rect);
    page.AddComponent<platform::OpacityGroup>();
    return page;
}

SceneObject& PopupPage(SceneObject& parent, const char* name, Vec2 at, float dim) {
    auto& page = parent.CreateChild(name);
    page.transform().localPosition = at;
    page.transform().size = {540, 960};
    // Starting at zero opacity keeps the page unseen while it is still active, so a screen has to
    // raise this value to show it.
    page.AddComponent<platform::OpacityGroup>(0.0f);
    page.AddComponent<platform::Image>(platform::Color{0.12f, 0.1f, 0.08f, dim},
                                       platform::ImageShape::Rect);
    return page;
}

platform::Toggle& CheckSlot(SceneObject& parent, const char* name, Vec2 at, float diameter) {
    auto& slot = parent.CreateChild(name);
    slot.transform().localPosition = at;
    slot.transform().size = {diameter, diameter};
    auto& empty = slot.AddComponent<platform::Image>(Palette::Card, platform::ImageShape::Circle);
    empty.outline = Palette::SoftInk;
    empty.outlineWidth = 2;
    auto& mark = slot.CreateChild("Check");
    // The disc covers the whole slot and carries the tick as its child, so switching this one
    // object shows or hides both.
    mark.transform().size = {diameter, diameter};
    mark.AddComponent<platform::Image>(Palette::Right, platform::ImageShape::Circle);
    auto& tick =
        Text(mark, "Tick", {0, 1}, {diameter, diameter}, "\u2714", diameter * 0.55f, Palette::Card);
    tick.bold = true;
    auto& toggle = slot.AddComponent<platform::Toggle>(false);
    toggle.graphic = &mark;
    // The toggle starts off, and the mark is hidden by hand to match it.
    mark.SetActive(false);
    return toggle;
}

}  // namespace scene
