#include "scene/GameViewEntry.h"

#include <string>
#include <vector>

#include "framework/screens/UIController.h"
#include "framework/screens/UIScreen.h"
#include "platform/ui/OpacityGroup.h"
#include "puzzles/LetterDisplayComponent.h"
#include "session/GameController.h"

namespace scene {

void EnterGameView(GameController& game, WordPuzzles::LetterDisplayComponent& grid) {
    if (!ZYR::UIController::Exists()) return;
    ZYR::UIController& ui = *ZYR::UIController::Instance();
    // The menu's screens (the editor, the shop, the options) give way to the round. The end of a
    // round keeps its own screens: they have their own ways out.
    std::vector<std::string> covering;
    for (const ZYR::UIScreen* screen : ui.openScreens) {
        if (screen->id != ui.MainScreenId && screen->id != "chest" && screen->id != "defeat")
            covering.push_back(screen->id);
    }
    for (const std::string& id : covering)
        ui.Hide(id);
    const bool up = ui.GameCanvas && ui.GameCanvas->interactable;
    if (!up) {
        ui.FadeGameCanvas(false);
        game.GameLevelUp();
    }
    grid.OnShowTimed();
}

}  // namespace scene
