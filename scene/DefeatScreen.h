#pragma once
// The defeat screen: the card over the lower game view after a lost round, with the clue, the
// answer (when there is no way back) and the choice between a revive for a video and a new game.
// The stage above it shows the grave.
#include "platform/scene/SceneObject.h"
#include "session/SessionParts.h"

class GameController;

namespace scene {

session::DefeatCardParts BuildDefeatScreen(platform::SceneObject& view, GameController& game);

}  // namespace scene
