/*
 * Builds the achievements popup and the trophy button, and keeps the popup's contents in step with
 * the game service. Build creates the widgets once and stores pointers to those that change. When
 * the service's show event arrives, the listener set up in Awake calls Refresh and then opens the
 * popup. The trophy button only asks the game to open its leaderboards and does not touch the
 * popup itself.
 */
#include "scene/GameServicesScreen.h"

#include <string>

#include "platform/events/GameEvents.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/LocalizationTable.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Popup.h"
#include "scene/LocalizedLabel.h"
#include "scene/Palette.h"
#include "scene/Widgets.h"
#include "services/GameServicesController.h"
#include "services/LocalGameService.h"
#include "session/GameController.h"

namespace scene {
namespace {

using platform::SceneObject;

constexpr float kRowHeight = 84;
// Rows are 72 high at a pitch of 84, which leaves a gap of 12; the first three are centred at 90,
// 6 and -78.
constexpr float kFirstRowY = 90;

// The object must already carry an Image, as the result of Panel does here: the pointer is
// dereferenced without a test.
void Outline(SceneObject& o, float width = 2) {
    auto& image = *o.GetComponent<platform::Image>();
    image.outline = Palette::SoftInk;
    image.outlineWidth = width;
    image.cornerRadius = 16;
}

void BuildTrophyButton(SceneObject& mainView, GameController& game) {
    auto& button = mainView.CreateChild("GameServicesButton");
    button.transform().localPosition = {54, 422};
    button.transform().size = {72, 72};
    auto& image = button.AddComponent<platform::Image>(Palette::Card, platform::ImageShape::Circle);
    image.outline = Palette::SoftInk;
    image.outlineWidth = 2;
    // A cup on a stem and a base, drawn in the coins' gold.
    auto& cup = Panel(button, "Cup", {0, 8}, {30, 24}, Palette::Gold);
    cup.GetComponent<platform::Image>()->cornerRadius = 11;
    cup.GetComponent<platform::Image>()->outline = Palette::CoinEdge;
    cup.GetComponent<platform::Image>()->outlineWidth = 2;
    Panel(button, "Stem", {0, -9}, {7, 12}, Palette::CoinEdge);
    Panel(button, "Base", {0, -17}, {24, 7}, Palette::DarkWood)
        .GetComponent<platform::Image>()
        ->cornerRadius = 3;
    // The handler holds the game by reference, so the game must outlive any click on this button.
    button.AddComponent<platform::Button>().onClick.Add(&game,
                                                        [&game] { game.OpenLeaderboards(); });
}

}  // namespace

GameServicesScreen& GameServicesScreen::Build(SceneObject& layer, SceneObject& mainView,
                                              GameController& game) {
    // The screen's component sits on an object that stays active, so that it hears the service's
    // request while the page is hidden.
    auto& holder = layer.CreateChild("GameServices");
    // The game pointer is filled in only after the component is added, which is why the listener
    // and Refresh both test it.
    auto& screen = holder.AddComponent<GameServicesScreen>();
    auto& page = DimmedPage(holder, "GameServicesScreen");
    page.AddComponent<platform::Popup>(kGameServicesPopup);
    screen.game = &game;

    auto& card = Panel(page, "Card", {0, 0}, {480, 640}, Palette::Card);
    card.GetComponent<platform::Image>()->cornerRadius = 24;
    Localize(Text(card, "Title", {0, 275}, {420, 60}, "Achievements", 40), "GameServices.Title")
        .bold = true;

    auto& best = Panel(card, "Best", {0, 195}, {440, 76}, Palette::Key);
    Outline(best, 1.5f);
    auto& caption =
        Localize(Text(best, "Caption", {-60, 0}, {300, 56}, "Best score", 28, Palette::Ink),
                 "GameServices.BestScore");
    caption.align = platform::TextAlign::Left;
    Text(best, "Star", {112, 2}, {36, 40}, "\u2605", 28, Palette::Accent);
    screen.bestScore = &Text(best, "Score", {168, 0}, {84, 56}, "0", 28, Palette::Pencil);
    screen.bestScore->align = platform::TextAlign::Right;
    screen.bestScore->bold = true;

    // Rows are pushed in the order of this list, and Refresh pairs them with it by index, so both
    // must walk it the same way.
    const auto& achievements = ZYR::LocalGameService::Achievements();
    for (size_t i = 0; i < achievements.size(); ++i) {
        const auto& achievement = achievements[i];
        auto& row =
            Panel(card, achievement.id.c_str(),
                  {0, kFirstRowY - kRowHeight * static_cast<float>(i)}, {440, 72}, Palette::Key);
        Outline(row, 1.5f);
        auto& name =
            Localize(Text(row, "Name", {-50, 0}, {320, 56}, achievement.title, 24, Palette::Ink),
                     achievement.titleKey);
        name.align = platform::TextAlign::Left;
        // Both marks are built at the same spot, the right end of the row. Refresh switches one on
        // and the other off, so an achievement is marked either way.
        Row states;
        states.unlocked = &row.CreateChild("Unlocked");
        Text(*states.unlocked, "Mark", {180, 0}, {60, 56}, "\u2714", 32, Palette::RightInk);
        states.locked = &row.CreateChild("Locked");
        Text(*states.locked, "Mark", {180, 0}, {60, 56}, "\u2716", 28, Palette::Mist);
        screen.rows.push_back(states);
    }

    auto& close = Localize(
        TextButton(card, "CloseButton", {0, -262}, {220, 62}, "Close", 28, Palette::Accent),
        "Leaderboard.Close");
    close.onClick.Add(&game, [&game] { game.HidePopup(kGameServicesPopup); });
    // Only the page is switched off; the holder with the component stays active.
    page.SetActive(false);
    BuildTrophyButton(mainView, game);
    return screen;
}

// The event stream carries other events too, so the name is checked first. Refresh runs before the
// popup opens, so the player never sees the placeholder score or both marks of a row at once.
void GameServicesScreen::Awake() {
    gameObject().GetEngine().Events().Listen(this, [this](const platform::GameEvent& event) {
        if (event.name != ZYR::LocalGameService::kShowEvent) return;
        Refresh();
        if (game) game->ShowPopup(kGameServicesPopup);
    });
}

// The listener captures this object, so it must be removed before the object goes away.
void GameServicesScreen::OnDestroy() {
    gameObject().GetEngine().Events().StopListening(this);
}

// Works without a service or a game: with no service the score reads 0 and each achievement shows
// as locked, and with no game the number is formatted for "EN".
void GameServicesScreen::Refresh() {
    const ZYR::LocalGameService* service = ZYR::GameServicesController::Service();
    const auto& achievements = ZYR::LocalGameService::Achievements();
    const std::string language = game ? game->services().Localization().Language() : "EN";
    if (bestScore)
        bestScore->SetText(platform::text::FormatInteger(
            service ? service->BestScore(ZYR::LocalGameService::kTopScores) : 0, language));
    // Bounded by both lists, so a screen whose rows were not built, or were built for fewer
    // achievements, is not indexed past its end.
    for (size_t i = 0; i < rows.size() && i < achievements.size(); ++i) {
        const bool unlocked = service && service->Unlocked(achievements[i]);
        rows[i].unlocked->SetActive(unlocked);
        rows[i].locked->SetActive(!unlocked);
    }
}

}  // namespace scene
