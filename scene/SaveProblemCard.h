#pragma once
// The card that tells the player, once, that progress cannot be saved and why.
#include "platform/scene/SceneObject.h"

namespace platform {
class Label;
}
class GameController;

namespace scene {

// Builds the card (hidden) over the main view; returns the label the session writes the reason
// into.
platform::Label& BuildSaveProblemCard(platform::SceneObject& view, GameController& game);

}  // namespace scene
