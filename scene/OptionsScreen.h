#pragma once
// The options screen: a card over the main view with the sound, music, paper and background
// switches. Opened from the main view's gear and closed with its button or the back key.
#include "platform/scene/SceneObject.h"

class GameController;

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
};

OptionsScreenParts BuildOptionsScreen(platform::SceneObject& root, GameController& game);

}  // namespace scene
