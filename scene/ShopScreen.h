#pragma once
// The shop: the coin balance, the daily free gift (ready or counting down) and coins for a
// video, over whichever view is showing. And the coins popup ("FreeCoins") that tells the player
// how many coins just arrived.
#include "platform/scene/SceneObject.h"
#include "session/SessionParts.h"

class GameController;

namespace platform {
class Label;
}

namespace ZYR {
class UIScreen;
}

namespace scene {

struct ShopParts {
    ZYR::UIScreen* screen;
    platform::Label* balance;  // shows the game's displayed coins
    session::ShopScreenParts offers;
};

ShopParts BuildShopScreen(platform::SceneObject& layer, GameController& game);
void BuildCoinsPopup(platform::SceneObject& layer, GameController& game);
// The card that tells a player who closed a video early that the reward needs all of it.
void BuildAdSkippedPopup(platform::SceneObject& layer, GameController& game);

}  // namespace scene
