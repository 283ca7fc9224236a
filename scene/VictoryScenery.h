#pragma once
// The victory scenery of the stage: a glow, stars and confetti, and the treasure chest that rises
// from behind the ground, opens and pours out coins.
#include "platform/scene/SceneObject.h"
#include "session/SessionParts.h"

namespace scene {

session::VictorySceneryParts BuildVictoryScenery(platform::SceneObject& stage);

}  // namespace scene
