/*
 * Builds the quit confirmation as a popup screen and returns it for the caller to use. Quit asks
 * the engine to stop, while Cancel only hides the screen through the controller.
 */
#include "scene/QuitCard.h"

#include "framework/screens/UIController.h"
#include "framework/screens/UIScreen.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"
#include "scene/LocalizedLabel.h"
#include "scene/Palette.h"
#include "scene/Widgets.h"

namespace scene {

ZYR::UIScreen& BuildQuitCard(platform::SceneObject& layer) {
    auto& page = DimmedPage(layer, "QuitCard");
    // Starts transparent, so the card is not seen before it is shown. The result is used
    // unchecked, so DimmedPage has to provide the group.
    page.GetComponent<platform::OpacityGroup>()->alpha = 0;
    auto& screen = page.AddComponent<ZYR::UIScreen>();
    // This id must match the one Cancel hides and PlayerKeys::kQuitScreen, or the card could be
    // neither opened nor closed by them.
    screen.id = "quit";
    screen.IsPopup = true;
    auto& card = Panel(page, "Card", {0, 40}, {420, 300}, Palette::Card);
    card.GetComponent<platform::Image>()->cornerRadius = 24;
    Localize(Text(card, "Title", {0, 80}, {380, 56}, "Quit the game?", 36), "Quit.Title").bold =
        true;
    auto& quit = Localize(
        TextButton(card, "QuitButton", {-96, -60}, {168, 80}, "Quit", 32, Palette::WrongInk),
        "Quit.Quit");
    quit.onClick.Add(&page, [&page] { page.GetEngine().RequestQuit(); });
    auto& cancel = Localize(
        TextButton(card, "CancelButton", {96, -60}, {168, 80}, "Cancel", 32, Palette::SoftInk),
        "Quit.Cancel");
    cancel.onClick.Add(&page, [] {
        if (ZYR::UIController::Exists()) ZYR::UIController::Instance()->Hide("quit");
    });
    return screen;
}

}  // namespace scene
