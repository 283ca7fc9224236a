#pragma once
// The options screen: a card over the main view with the sound, music, paper and background
// switches. Opened from the main view's gear and closed with its button or the back key.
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
