#pragma once
// The chest screen: the card over the lower game view after a won round, with the round's score
// and coins, the chest meter and its three checks, the perfect badge, the open-chest button and
// the way on to the next round. The stage above it shows the chest itself.
#include "platform/scene/SceneObject.h"
#include "session/SessionParts.h"

class GameController;

namespace scene {

session::ChestCardParts BuildChestScreen(platform::SceneObject& view, GameController& game);

}  // namespace scene
