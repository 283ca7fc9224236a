#pragma once
// The settings screen: a card over the main view with the player's name, the sound, music,
// theme, scenery, paper and language rows, and the rows that ask other parts of the game (the
// consent questions, the store rating, feedback) or open the about card. Opened from the main
// view's gear and closed with its button or the back key; every choice is kept at once.
#include "platform/scene/SceneObject.h"

class GameController;

namespace platform {
class Label;
}

namespace ZYR {
class UIScreen;
}

namespace scene {

struct OptionsScreenParts {
    ZYR::UIScreen* screen;
    platform::SceneObject* soundOn;
    platform::SceneObject* soundOff;
    platform::SceneObject* musicOn;
    platform::SceneObject* musicOff;
    platform::Label* shaderType;  // names the paper filter's type
};

OptionsScreenParts BuildOptionsScreen(platform::SceneObject& root, GameController& game);

}  // namespace scene
