/*
 * Builds the hidden warning card and returns its empty body label, which the caller must keep to
 * fill in the message. OK closes the card by its popup name.
 */
#include "scene/SaveProblemCard.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Popup.h"
#include "scene/LocalizedLabel.h"
#include "scene/Widgets.h"
#include "session/GameController.h"

namespace scene {

platform::Label& BuildSaveProblemCard(platform::SceneObject& view, GameController& game) {
    auto& page = DimmedPage(view, "SaveProblem");
    page.AddComponent<platform::Popup>("SaveProblem");
    auto& card = Panel(page, "Card", {0, 40}, {440, 300}, Palette::Card);
    card.GetComponent<platform::Image>()->cornerRadius = 24;
    // The session writes the whole line, reason included, when it shows the card.
    auto& body = Text(card, "Body", {0, 40}, {400, 150}, "", 24, Palette::Ink);
    auto& ok = Localize(
        TextButton(card, "OkButton", {0, -90}, {200, 72}, "OK", 32, Palette::Accent), "Popup.Ok");
    // The name must equal the one given to the Popup component above, or OK would not find this
    // card.
    ok.onClick.Add(&game, [&game] { game.HidePopup("SaveProblem"); });
    page.SetActive(false);
    return body;
}

}  // namespace scene
