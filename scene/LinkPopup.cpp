/*
 * Builds the hidden popup for a puzzle received by link and brings the game view in when it
 * appears. BuildLinkPopup gives the component its game, grid and label, then switches the page
 * off; switching it on again runs OnEnable, which calls OnShow. The popup's own button only closes
 * it.
 */
#include "scene/LinkPopup.h"

#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/services/LocalizationTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Popup.h"
#include "scene/GameViewEntry.h"
#include "scene/LocalizedLabel.h"
#include "scene/Palette.h"
#include "scene/Widgets.h"
#include "session/GameController.h"

namespace scene {

void UILinkPopup::OnShow() {
    platform::Log::Info("The link popup announces a puzzle received by link.");
    // Looked up at each show, so the label follows the current language without a LocalizedLabel.
    if (_name) _name->SetText(services().Localization().Get("LinkGame.Custom"));
    // The session has started the link's round: the player sees it under the popup.
    if (game && grid) EnterGameView(*game, *grid);
}

void BuildLinkPopup(platform::SceneObject& layer, GameController& game,
                    WordPuzzles::LetterDisplayComponent& grid) {
    auto& popup = DimmedPage(layer, "LinkGamePopup");
    popup.AddComponent<platform::Popup>(UILinkPopup::kPopup);
    auto& card = Panel(popup, "Card", {0, 40}, {440, 320}, Palette::Card);
    card.GetComponent<platform::Image>()->cornerRadius = 24;
    Text(card, "Envelope", {0, 100}, {80, 70}, "\u2709", 56, Palette::Video);
    auto& name = Text(card, "Name", {0, 16}, {380, 90}, "", 30);
    name.bold = true;
    auto& ok = Localize(
        TextButton(card, "OkButton", {0, -100}, {200, 76}, "Play", 34, Palette::Accent), "MP.Play");
    // Closing is all OK has to do: OnShow has already entered the game view.
    ok.onClick.Add(&game, [&game] { game.HidePopup(UILinkPopup::kPopup); });
    auto& link = popup.AddComponent<UILinkPopup>();
    link.game = &game;
    link.grid = &grid;
    link._name = &name;
    popup.SetActive(false);
}

}  // namespace scene
