#include "scene/ChestScreen.h"

#include <string>

#include "framework/screens/UIController.h"
#include "framework/screens/UIScreen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"
#include "scene/LocalizedLabel.h"
#include "scene/Palette.h"
#include "scene/ScreenCard.h"
#include "scene/VideoOfferGate.h"
#include "scene/Widgets.h"
#include "session/GameController.h"

namespace scene {
namespace {

using platform::ImageShape;
using platform::SceneObject;
using platform::Vec2;

// A white pill for one reward: an icon on the left, the amount ("+10") on the right.
SceneObject& RewardPill(SceneObject& card, const char* name, Vec2 at, platform::Label*& amount) {
    auto& pill = Panel(card, name, at, {176, 64}, Palette::Key);
    auto& image = *pill.GetComponent<platform::Image>();
    image.cornerRadius = 30;
    image.outline = Palette::SoftInk;
    image.outlineWidth = 1.5f;
    amount = &Text(pill, "Amount", {22, 0}, {110, 56}, "+10", 34);
    amount->bold = true;
    return pill;
}

void BuildRewards(SceneObject& card, session::ChestCardParts& parts, float y) {
    auto& score = RewardPill(card, "Score", {-100, y}, parts._rewardScoreText);
    Text(score, "Star", {-50, 2}, {50, 56}, "\u2605", 40, Palette::Accent);
    auto& coins = RewardPill(card, "Coins", {100, y}, parts._rewardCoinsText);
    Coin(coins, "Coin", {-50, 0}, 36);
}

// The chest meter: a track that fills as the screen comes in, with a check for each win.
void BuildMeter(SceneObject& card, session::ChestCardParts& parts, float y) {
    Localize(Text(card, "MeterCaption", {0, y + 46}, {420, 30},
                  "Three ticks, then a win opens the chest", 19, Palette::SoftInk),
             "Chest.MeterCaption");
    auto& track = Panel(card, "Meter", {0, y}, {340, 34}, Palette::Track);
    auto& trackImage = *track.GetComponent<platform::Image>();
    trackImage.cornerRadius = 16;
    trackImage.outline = Palette::SoftInk;
    trackImage.outlineWidth = 1.5f;
    auto& fill = Panel(track, "Fill", {0, 0}, {340, 34}, Palette::Accent);
    auto& fillImage = *fill.GetComponent<platform::Image>();
    fillImage.cornerRadius = 16;
    fillImage.fillAmount = 0;
    parts._chestFillParent = &fillImage;
    // Three checks along the track and the chest at its full end: the win after the third check
    // fills it.
    for (int i = 0; i < kChestMeterChecks; ++i) {
        const std::string name = "Check" + std::to_string(i + 1);
        parts._chestChecks.push_back(
            &CheckSlot(track, name.c_str(), {-135.0f + 90.0f * static_cast<float>(i), 0}, 46));
    }
    ChestSlot(track, {135, 0}, 50);
}

// The open-chest button: grey until the chest can be opened, when its colour fills in.
void BuildOpenButton(SceneObject& card, GameController& game, session::ChestCardParts& parts,
                     float y) {
    static constexpr Vec2 kSize{340, 96};
    auto& button = Panel(card, "OpenChestButton", {0, y}, kSize, Palette::Disabled);
    button.GetComponent<platform::Image>()->cornerRadius = 22;
    auto& fill = Panel(button, "Fill", {0, 0}, kSize, Palette::Accent);
    auto& fillImage = *fill.GetComponent<platform::Image>();
    fillImage.cornerRadius = 22;
    fillImage.fillAmount = 0;
    parts._chestFillButtonOpen = &fillImage;
    Localize(Text(button, "Label", {0, 0}, {300, 80}, "OPEN CHEST", 34, Palette::Ink), "Chest.Open")
        .bold = true;

    // Opening costs a video, unless the chest is free: the FREE badge covers the video badge.
    auto badge = [&button](const char* name, platform::Color color, const char* text) {
        auto& o = button.CreateChild(name);
        o.transform().localPosition = {kSize.x / 2 - 22, kSize.y / 2 - 6};
        o.transform().localRotation = 12;
        o.transform().size = {84, 36};
        o.AddComponent<platform::Image>(color, ImageShape::RoundedRect).cornerRadius = 17;
        Text(o, "Label", {0, 0}, {84, 36}, text, 22, Palette::Card).bold = true;
        return &o;
    };
    badge("Video", Palette::Video, "\u25B6");
    parts._freeChest = badge("Free", Palette::RightInk, "FREE");
    Localize(*parts._freeChest->Find("Label")->GetComponent<platform::Label>(), "Chest.Free");
    parts._freeChest->SetActive(false);

    auto& click = button.AddComponent<platform::Button>();
    click.interactable = false;
    click.onClick.Add(&game, [&game] { game.OnOpenChest(); });
    parts._openChestButton = &click;
    // Only a chest that waits to be opened and is not free asks for a video: once it is open,
    // no reason is given for a button that has nothing left to offer.
    GateOnVideo(click, {0, y - 68}, 20, [&game] {
        return game.ChestChecksAmount() > 2 &&
               game.ChestsOpened() >= game.GetTunables()._startingFreeChests;
    });
}

void BuildPerfectBadge(SceneObject& card, session::ChestCardParts& parts, Vec2 at) {
    auto& badge = card.CreateChild("Perfect");
    badge.transform().localPosition = at;
    badge.transform().localRotation = 8;
    badge.transform().size = {156, 46};
    badge.AddComponent<platform::Image>(Palette::RightInk, ImageShape::RoundedRect).cornerRadius =
        22;
    Localize(Text(badge, "Label", {0, 0}, {150, 46}, "PERFECT!", 24, Palette::Card),
             "Chest.Perfect")
        .bold = true;
    badge.SetActive(false);
    parts._perfectImage = &badge;
}

}  // namespace

void ChestSlot(SceneObject& parent, Vec2 at, float size) {
    auto& slot = parent.CreateChild("ChestSlot");
    slot.transform().localPosition = at;
    slot.transform().size = {size, size};
    auto& ring = slot.AddComponent<platform::Image>(Palette::Gold, ImageShape::Circle);
    ring.outline = Palette::CoinEdge;
    ring.outlineWidth = 2;
    // A small chest: a wooden box under a darker lid, with a gold lock.
    auto part = [&slot, size](const char* name, Vec2 p, Vec2 s, platform::Color color) {
        auto& o = slot.CreateChild(name);
        o.transform().localPosition = {p.x * size, p.y * size};
        o.transform().size = {s.x * size, s.y * size};
        o.AddComponent<platform::Image>(color, ImageShape::RoundedRect).cornerRadius = 2;
    };
    part("Box", {0, -0.1f}, {0.56f, 0.3f}, Palette::Wood);
    part("Lid", {0, 0.12f}, {0.6f, 0.16f}, Palette::DarkWood);
    part("Lock", {0, 0.02f}, {0.1f, 0.12f}, Palette::Gold);
}

session::ChestCardParts BuildChestScreen(SceneObject& view, GameController& game) {
    session::ChestCardParts parts;
    SceneObject& card = *BuildScreenCard(view, "ChestScreen", "chest").card;
    Localize(Text(card, "Title", {-56, 240}, {300, 56}, "Solved!", 42, Palette::Ink),
             "Chest.Solved")
        .bold = true;
    BuildRewards(card, parts, 160);
    BuildPerfectBadge(card, parts, {138, 240});
    BuildMeter(card, parts, 46);
    BuildOpenButton(card, game, parts, -88);
    auto& next = Localize(
        TextButton(card, "NextButton", {0, -214}, {240, 84}, "NEXT", 36, Palette::RightInk),
        "Chest.Next");
    next.onClick.Add(&game, [&game] {
        if (ZYR::UIController::Exists()) ZYR::UIController::Instance()->Hide("chest");
        game.OnNextLevel();
    });
    return parts;
}

}  // namespace scene
