#pragma once
// The leaderboard screen: the popup "leaderboards" over the main view, with the player's
// nickname and score, the board in a recycling list, buttons to the top and to the player's own
// row, the loading and no-connection popups and the nickname popup. It lives on the overlay
// layer; its logic is the Leaderboard_ScrollerController on the same object.
#include "platform/scene/SceneObject.h"

class GameController;
class LeaderboardController;
class Leaderboard_ScrollerController;

namespace scene {

constexpr const char* kLeaderboardPopup = "leaderboards";

// Builds the screen (hidden) under `layer`; the board's controller is the scene's one.
Leaderboard_ScrollerController& BuildLeaderboardScreen(platform::SceneObject& layer,
                                                       GameController& game,
                                                       LeaderboardController& leaderboard);
// The main view's round button with the podium, beside the options gear.
void BuildLeaderboardButton(platform::SceneObject& mainView, GameController& game);

}  // namespace scene
