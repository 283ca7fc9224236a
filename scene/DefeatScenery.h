#pragma once
// The defeat scenery of the stage: a grave that rises from behind the ground, the stick man who
// stands (or lies) beside it, dust and a grey mist.
#include "platform/scene/SceneObject.h"
#include "session/SessionParts.h"

namespace scene {

session::DefeatSceneryParts BuildDefeatScenery(platform::SceneObject& stage);

}  // namespace scene
