#pragma once
// The stage of the game view: the ground line the gallows stands on, the pivot that lowers the
// gallows into the ground at the end of a round, and the victory and defeat scenery that rise
// from behind the ground in its place.
#include "platform/scene/SceneObject.h"
#include "session/SessionParts.h"

namespace scene {

// The ground line, in game-view units.
constexpr float kGroundY = 120;
// Scene units per world unit of the game's heights: the gallows drops 360 units, the chest and
// the grave rise about 100.
constexpr float kSceneUnitsPerWorldUnit = 2000;

struct StageParts {
    // The gallows is to be built under this, at the height of the ground line.
    platform::SceneObject* gallowsBase;
    // The gallows' pivot, lowered for the scenery, and its dust.
    platform::SceneObject* gallowsPivot;
    platform::SceneObject* gallowsDust;
    session::VictorySceneryParts victory;
    session::DefeatSceneryParts defeat;
};

// Builds the stage under the game view with its victory and defeat scenery.
StageParts BuildStage(platform::SceneObject& view);

}  // namespace scene
