#pragma once
// The about card of the settings: the game's name and version, and the libraries and fonts the
// game is built with, each with its licence, in a scrolling list. Closed with its button or the
// back key, back to the settings under it.
#include <string_view>
#include <vector>

#include "platform/scene/SceneObject.h"

class GameController;

namespace ZYR {
class UIScreen;
}

namespace scene {

constexpr const char* kAboutScreenId = "about";

struct LibraryLicence {
    std::string_view name;
    std::string_view licence;
};
// What the game is built with, in the order the card lists them.
const std::vector<LibraryLicence>& LibraryLicences();

ZYR::UIScreen& BuildAboutScreen(platform::SceneObject& root, GameController& game);

}  // namespace scene
