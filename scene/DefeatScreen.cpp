#include "scene/DefeatScreen.h"

#include "framework/screens/UIController.h"
#include "framework/screens/UIScreen.h"
#include "platform/events/GameEvents.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "puzzles/LetterDisplayComponent.h"
#include "scene/LocalizedLabel.h"
#include "scene/Palette.h"
#include "scene/Prefabs.h"
#include "scene/ScreenCard.h"
#include "scene/Widgets.h"
#include "session/GameController.h"

namespace scene {
namespace {

using platform::SceneObject;

// Leaves the lost round for a new one.
void NextGame(SceneObject& card, GameController& game) {
    if (ZYR::UIController::Exists()) ZYR::UIController::Instance()->Hide("defeat");
    card.GetEngine().Events().Send("revivenewgame");
    game.ReviveNewGame();
}

// The revive takes the place of the answer, which stays hidden while the word can still be
// played; the next game sits under the answer.
void BuildChoices(SceneObject& card, GameController& game, session::DefeatCardParts& parts,
                  float reviveY, float nextY) {
    const float y = reviveY;
    auto& revive = card.CreateChild("Continue");
    auto& video = Localize(
        TextButton(revive, "ReviveButton", {0, y}, {360, 92}, "\u25B6  Revive", 36, Palette::Video),
        "Defeat.Revive");
    video.onClick.Add(&game, [&game] { game.OnRevive(); });
    Localize(Text(revive, "Caption", {0, y - 66}, {420, 30},
                  "Watch a video to keep playing this word", 19, Palette::SoftInk),
             "Defeat.ReviveCaption");
    // A revive is an offer, never a toll: the player can always move on.
    auto& skip = revive.CreateChild("NoThanks");
    skip.transform().localPosition = {0, y - 122};
    skip.transform().size = {220, 56};
    Localize(Text(skip, "Label", {0, 0}, {220, 56}, "No thanks", 26, Palette::SoftInk),
             "Defeat.NoThanks")
        .bold = true;
    // Declining shows the answer first, and then offers the next game, as a loss without an offer.
    skip.AddComponent<platform::Button>().onClick.Add(&game, [&game] { game.ShowDefeatAnswer(); });
    revive.SetActive(false);
    parts._defeatContinueContainer = &revive;

    auto& next = card.CreateChild("NextGame");
    Localize(
        TextButton(next, "NextGameButton", {0, nextY}, {320, 92}, "Next game", 36, Palette::Accent),
        "Defeat.NextGame")
        .onClick.Add(&game, [&card, &game] { NextGame(card, game); });
    next.SetActive(false);
    parts._defeatNextGameContainer = &next;
}

}  // namespace

session::DefeatCardParts BuildDefeatScreen(SceneObject& view, GameController& game) {
    session::DefeatCardParts parts;
    ScreenCard screen = BuildScreenCard(view, "DefeatScreen", "defeat");
    SceneObject& card = *screen.card;
    Localize(Text(card, "Title", {0, 240}, {420, 56}, "Out of tries!", 40, Palette::Wrong),
             "Defeat.Title")
        .bold = true;
    parts._categoryTextUI_defeat_Title =
        &Text(card, "ClueTitle", {0, 190}, {440, 34}, "Clue:", 22, Palette::SoftInk);
    parts._categoryTextUI_defeat = &Text(card, "Clue", {0, 152}, {460, 48}, "", 28);
    parts._puzzleGrid_defeat = &LetterGrid<WordPuzzles::LetterDisplayComponent>(
        card, "DefeatGrid", {0, 50}, GridRowPrefab(kTileHeight, kTileGap), PuzzleTilePrefab(), 10,
        true, true, kTileGap);
    parts._puzzleGrid_defeat->gameObject().SetActive(false);
    BuildChoices(card, game, parts, 30, -140);

    screen.screen->OnShow.push_back([&game] { game.ShowReviveButton(); });
    return parts;
}

}  // namespace scene
