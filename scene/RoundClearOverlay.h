#pragma once
// The short "round clear" card laid over the whole game view between rounds: it ticks the
// chest meter's checks one by one while the next round gets ready underneath.
#include "platform/scene/SceneObject.h"

class GameController;

namespace scene {

void BuildRoundClearOverlay(platform::SceneObject& view, GameController& game);

}  // namespace scene
