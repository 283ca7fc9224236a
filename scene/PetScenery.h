#pragma once
// The pet of the main scene: a small ginger cat drawn in pencil, its four walks (home in the main
// view, its spot beside the gallows, a victory lap, the way to the grave), the hops along them,
// and the cues it listens for. It is drawn behind the game view and the menu, so that every
// card, popup and screen covers it, and its spot search keeps it from behind keys, tiles and
// buttons.
#include "platform/scene/SceneObject.h"

class GameController;

namespace companions {
class PetController;
}

namespace scene {

// Where the pet stands and walks, in world units (the game view's ground is at its y + 120).
constexpr platform::Vec2 kPetGameSpot{-205, -980};

// Builds the pet under `root`, after the game view and the camera were built.
companions::PetController& BuildPetScenery(platform::SceneObject& root, GameController& game);

}  // namespace scene
