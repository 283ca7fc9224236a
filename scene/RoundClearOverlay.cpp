#include "scene/RoundClearOverlay.h"

#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"
#include "scene/LocalizedLabel.h"
#include "scene/Palette.h"
#include "scene/Widgets.h"

namespace scene {

session::RoundClearParts BuildRoundClearOverlay(platform::SceneObject& view) {
    session::RoundClearParts parts;
    auto& overlay = view.CreateChild("RoundClear");
    overlay.transform().size = {540, 960};
    overlay.AddComponent<platform::Image>(
        platform::Color{Palette::Paper.r, Palette::Paper.g, Palette::Paper.b, 0.72f},
        platform::ImageShape::Rect);
    // Hidden and letting touches through until the game fades it in.
    auto& group = overlay.AddComponent<platform::OpacityGroup>(0.0f);
    group.blocksRaycasts = false;
    parts._roundClearCanvasImage = &group;

    auto& card = Panel(overlay, "Card", {0, 60}, {400, 280}, Palette::Card);
    auto& image = *card.GetComponent<platform::Image>();
    image.cornerRadius = 26;
    image.outline = Palette::SoftInk;
    image.outlineWidth = 1.5f;
    Localize(Text(card, "Title", {0, 86}, {360, 60}, "Round clear!", 42, Palette::Right),
             "RoundClear.Title")
        .bold = true;
    for (int i = 0; i < 3; ++i) {
        static const char* const kNames[] = {"Check1", "Check2", "Check3"};
        parts._roundClearChestChecks.push_back(
            &CheckSlot(card, kNames[i], {-90.0f + 90.0f * i, -4}, 64));
    }
    Localize(
        Text(card, "Caption", {0, -84}, {360, 34}, "Three wins open a chest", 20, Palette::SoftInk),
        "RoundClear.Caption");
    return parts;
}

}  // namespace scene
