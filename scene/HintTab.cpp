/*
 * Builds the two reminders at the hint button: a tab that slides sideways and a bulb that fades.
 * Both are made in their hidden state, the tab by its position and the bulb by an opacity of 0.
 * The functions only assemble objects and hand back what has to be driven later: the tab's
 * transform and background image, and the bulb's opacity group.
 */
#include "scene/HintTab.h"

#include <cmath>

#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"
#include "scene/LocalizedLabel.h"
#include "scene/Palette.h"
#include "scene/Widgets.h"

namespace scene {
namespace {

using platform::ImageShape;
using platform::SceneObject;
using platform::Vec2;

constexpr Vec2 kTabSize{170, 58};
// The game slides the tab to these x positions: in beside the button, and out past the edge.
constexpr float kShownX = 8;
// Between the two positions the tab travels 306 units, well over its own width of 170.
constexpr float kHiddenX = 314;

// The corner radius is one less than half the height, so a rounded piece 8 high gets a radius of 3
// and nearly round ends.
SceneObject& Shape(SceneObject& parent, const char* name, Vec2 at, Vec2 size, platform::Color color,
                   ImageShape shape, float rotation = 0) {
    auto& o = parent.CreateChild(name);
    o.transform().localPosition = at;
    o.transform().size = size;
    o.transform().localRotation = rotation;
    o.AddComponent<platform::Image>(color, shape).cornerRadius = size.y / 2 - 1;
    return o;
}

}  // namespace

session::HintTabParts BuildHintTab(SceneObject& view, Vec2 button) {
    session::HintTabParts parts;
    // The fixed anchor lets the tab slide in plain local x values. It sits at button.x + 26 - 85 -
    // 8, or button.x - 67; with the tab at 8, its centre is at button.x - 59 and its right end at
    // button.x + 26.
    auto& anchor = view.CreateChild("HintTab");
    // Shown, the tab's right end tucks under the button; hidden, it is past the view's edge.
    anchor.transform().localPosition = {button.x + 26 - kTabSize.x / 2 - kShownX, button.y};
    auto& tab = anchor.CreateChild("Tab");
    tab.transform().localPosition = {kHiddenX, 0};
    tab.transform().size = kTabSize;
    // The moving part is the tab, not the anchor; background and label are its children and travel
    // with it.
    parts._game_Hint_Transform = &tab.transform();

    auto& background = tab.CreateChild("LabelBG");
    background.transform().size = kTabSize;
    auto& image = background.AddComponent<platform::Image>(Palette::Card, ImageShape::RoundedRect);
    image.cornerRadius = kTabSize.y / 2 - 1;
    image.outline = Palette::CoinEdge;
    image.outlineWidth = 2;
    parts._game_Hint_LabelBG = &image;

    // The label sits on the part of the tab left of the button.
    auto& label = Localize(
        Text(tab, "Label", {-34, 0}, {86, 50}, "Need a\nhint?", 18, Palette::Ink), "Hint.Tab");
    label.bold = true;
    return parts;
}

platform::OpacityGroup& BuildHintBulb(SceneObject& button) {
    auto& lit = button.CreateChild("Bulb");
    lit.transform().localPosition = {-34, 30};
    // One group over all the pieces lets the whole bulb fade through a single value.
    auto& bulb = lit.AddComponent<platform::OpacityGroup>(0.0f);
    Shape(lit, "Glow", {0, 4}, {46, 46},
          platform::Color{Palette::Gold.r, Palette::Gold.g, Palette::Gold.b, 0.5f},
          ImageShape::Circle);
    // Angles run clockwise from straight up, hence sine for x, cosine for y and the negated
    // rotation. The rays lie 25 from (0, 4): the middle one at (0, 29), the right one at about
    // (20.5, 18.3).
    for (float angle : {-55.0f, 0.0f, 55.0f}) {
        const float rad = angle * 3.14159265f / 180;
        Shape(lit, "Ray", {25 * std::sin(rad), 4 + 25 * std::cos(rad)}, {3.5f, 9},
              Palette::CoinEdge, ImageShape::RoundedRect, -angle);
    }
    auto& glass = Shape(lit, "Glass", {0, 5}, {24, 24}, Palette::Gold, ImageShape::Circle);
    auto& glassImage = *glass.GetComponent<platform::Image>();
    glassImage.outline = Palette::Pencil;
    glassImage.outlineWidth = 2.5f;
    Shape(lit, "Screw", {0, -10}, {11, 8}, Palette::SoftInk, ImageShape::RoundedRect);
    return bulb;
}

}  // namespace scene
