/*
 * Builds the rating request as a popup that starts inactive. Both buttons report to the game
 * through OnRatingAnswer, true for rating and false for later, and neither hides the card itself,
 * so what follows an answer is left to the game.
 */
#include "scene/RatingCard.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Popup.h"
#include "scene/LocalizedLabel.h"
#include "scene/Palette.h"
#include "scene/Widgets.h"
#include "session/GameController.h"

namespace scene {

void BuildRatingCard(platform::SceneObject& layer, GameController& game) {
    auto& page = DimmedPage(layer, "RatingCard");
    // Registered under the game controller's own constant, so the builder and the session cannot
    // drift apart on the name.
    page.AddComponent<platform::Popup>(GameController::kRatingPopup);
    auto& card = Panel(page, "Card", {0, 40}, {440, 360}, Palette::Card);
    card.GetComponent<platform::Image>()->cornerRadius = 24;
    Localize(Text(card, "Title", {0, 110}, {400, 56}, "Enjoying the game?", 34), "Rate.Title")
        .bold = true;
    Text(card, "Stars", {0, 50}, {400, 50}, "\u2605\u2605\u2605\u2605\u2605", 40, Palette::Accent);
    Localize(Text(card, "Text", {0, -10}, {400, 60}, "A rating helps other players find it.", 24,
                  Palette::SoftInk),
             "Rate.Text");
    auto& later = Localize(
        TextButton(card, "LaterButton", {-104, -110}, {184, 80}, "Not now", 28, Palette::SoftInk),
        "Rate.Later");
    // The handlers hold the game by reference, so it must outlive any click on these buttons.
    later.onClick.Add(&game, [&game] { game.OnRatingAnswer(false); });
    auto& rate = Localize(
        TextButton(card, "RateButton", {104, -110}, {184, 80}, "Rate it", 28, Palette::Accent),
        "Rate.Rate");
    rate.onClick.Add(&game, [&game] { game.OnRatingAnswer(true); });
    page.SetActive(false);
}

}  // namespace scene
