#include "scene/ChestScreen.h"

#include "framework/UIController.h"
#include "framework/UIScreen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"
#include "scene/LocalizedLabel.h"
#include "scene/Palette.h"
#include "scene/ScreenCard.h"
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

void BuildRewards(SceneObject& card, GameController& game, float y) {
    auto& score = RewardPill(card, "Score", {-100, y}, game._rewardScoreText);
    Text(score, "Star", {-50, 2}, {50, 56}, "\u2605", 40, Palette::Accent);
    auto& coins = RewardPill(card, "Coins", {100, y}, game._rewardCoinsText);
    Coin(coins, "Coin", {-50, 0}, 36);
}

// The chest meter: a track that fills as the screen comes in, with a check for each win.
void BuildMeter(SceneObject& card, GameController& game, float y) {
    Localize(Text(card, "MeterCaption", {0, y + 46}, {420, 30}, "Three wins fill the chest", 19,
                  Palette::SoftInk),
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
    game._chestFillParent = &fillImage;
    game._chestChecks.clear();
    for (int i = 0; i < 3; ++i) {
        static const char* const kNames[] = {"Check1", "Check2", "Check3"};
        game._chestChecks.push_back(&CheckSlot(track, kNames[i], {-110.0f + 110.0f * i, 0}, 46));
    }
}

// The open-chest button: grey until the chest can be opened, when its colour fills in.
void BuildOpenButton(SceneObject& card, GameController& game, float y) {
    static constexpr Vec2 kSize{340, 96};
    auto& button = Panel(card, "OpenChestButton", {0, y}, kSize, Palette::Disabled);
    button.GetComponent<platform::Image>()->cornerRadius = 22;
    auto& fill = Panel(button, "Fill", {0, 0}, kSize, Palette::Accent);
    auto& fillImage = *fill.GetComponent<platform::Image>();
    fillImage.cornerRadius = 22;
    fillImage.fillAmount = 0;
    game._chestFillButtonOpen = &fillImage;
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
    game._freeChest = badge("Free", Palette::Right, "FREE");
    if (auto* label = game._freeChest->Find("Label")->GetComponent<platform::Label>())
        Localize(*label, "Chest.Free");
    game._freeChest->SetActive(false);

    auto& click = button.AddComponent<platform::Button>();
    click.interactable = false;
    click.onClick.Add(&game, [&game] { game.OnOpenChest(); });
    game._openChestButton = &click;
}

void BuildPerfectBadge(SceneObject& card, GameController& game, Vec2 at) {
    auto& badge = card.CreateChild("Perfect");
    badge.transform().localPosition = at;
    badge.transform().localRotation = 8;
    badge.transform().size = {156, 46};
    badge.AddComponent<platform::Image>(Palette::Right, ImageShape::RoundedRect).cornerRadius = 22;
    Localize(Text(badge, "Label", {0, 0}, {150, 46}, "PERFECT!", 24, Palette::Card),
             "Chest.Perfect")
        .bold = true;
    badge.SetActive(false);
    game._perfectImage = &badge;
}

}  // namespace

ZYR::UIScreen& BuildChestScreen(SceneObject& view, GameController& game) {
    ScreenCard parts = BuildScreenCard(view, "ChestScreen", "chest");
    SceneObject& card = *parts.card;
    Localize(Text(card, "Title", {-56, 240}, {300, 56}, "Solved!", 42, Palette::Ink),
             "Chest.Solved")
        .bold = true;
    BuildRewards(card, game, 160);
    BuildPerfectBadge(card, game, {138, 240});
    BuildMeter(card, game, 46);
    BuildOpenButton(card, game, -88);
    auto& next =
        Localize(TextButton(card, "NextButton", {0, -214}, {240, 84}, "NEXT", 36, Palette::Right),
                 "Chest.Next");
    next.onClick.Add(&game, [&game] {
        if (ZYR::UIController::Exists()) ZYR::UIController::Instance()->Hide("chest");
        game.OnNextLevel();
    });
    return *parts.screen;
}

}  // namespace scene
