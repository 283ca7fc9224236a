#pragma once
// The card that asks for a rating once the player has opened enough chests: "Enjoying the game?"
// with Rate it and Not now. A popup ("rate"); the session decides when it comes up.
class GameController;

namespace platform {
class SceneObject;
}

namespace scene {

void BuildRatingCard(platform::SceneObject& layer, GameController& game);

}  // namespace scene
