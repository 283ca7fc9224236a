#include "scene/RoundClearOverlay.h"

#include <string>

#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"
#include "scene/ChestScreen.h"
#include "scene/LocalizedLabel.h"
#include "scene/Palette.h"
#include "scene/Widgets.h"

namespace scene {

session::RoundClearParts BuildRoundClearOverlay(platform::SceneObject& view,
                                                ZYR::CountdownComponent*& countdown) {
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
    Localize(Text(card, "Title", {0, 86}, {360, 60}, "Round clear!", 42, Palette::RightInk),
             "RoundClear.Title")
        .bold = true;
    // The chest meter's checks and the chest at its end: the card shows how far the next chest is.
    for (int i = 0; i < kChestMeterChecks; ++i) {
        const std::string name = "Check" + std::to_string(i + 1);
        const float x = -120.0f + 80.0f * static_cast<float>(i);
        parts._roundClearChestChecks.push_back(&CheckSlot(card, name.c_str(), {x, -4}, 60));
    }
    ChestSlot(card, {120, -4}, 64);
    Localize(Text(card, "Caption", {0, -84}, {360, 34},
                  "After three ticks, the next win opens a chest", 20, Palette::SoftInk),
             "RoundClear.Caption");
    // Under the caption, a bar that drains while the card stays, so the wait reads as short.
    auto& track = Panel(card, "CountdownTrack", {0, -118}, {320, 10}, Palette::Disabled);
    track.GetComponent<platform::Image>()->cornerRadius = 5;
    auto& bar = Panel(track, "Bar", {0, 0}, {320, 10}, Palette::RightInk);
    auto& fill = *bar.GetComponent<platform::Image>();
    fill.cornerRadius = 5;
    fill.fillMethod = platform::FillMethod::Horizontal;
    auto& timer = track.AddComponent<ZYR::CountdownComponent>();
    timer.Time = kRoundClearSeconds;
    timer.FillImg = &fill;
    countdown = &timer;
    return parts;
}

}  // namespace scene
