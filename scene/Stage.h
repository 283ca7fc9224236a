#pragma once
// The stage of the game view: the ground line the gallows stands on, the pivot that lowers the
// gallows into the ground at the end of a round, and the victory and defeat scenery that rise
// from behind the ground in its place.
#include "platform/scene/SceneObject.h"

class GameController;

namespace scene {

// The ground line, in game-view units.
constexpr float kGroundY = 120;
// Scene units per world unit of the game's heights: the gallows drops 360 units, the chest and
// the grave rise about 100.
constexpr float kSceneUnitsPerWorldUnit = 2000;

// Builds the stage under the game view and gives the game its scenery; returns the pivot the
// gallows is to be built under, at the height of the ground line.
platform::SceneObject& BuildStage(platform::SceneObject& view, GameController& game);

}  // namespace scene
