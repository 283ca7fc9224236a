#pragma once
// The chest screen: the card over the lower game view after a won round, with the round's score
// and coins, the chest meter and its checks, the perfect badge, the open-chest button and
// the way on to the next round. The stage above it shows the chest itself.
#include "platform/scene/SceneObject.h"
#include "session/SessionParts.h"

class GameController;

namespace scene {

// The meter's checks: the session ticks one per win and opens the chest on the win that finds
// all three ticked. The meter ends in a fourth slot, the chest itself, for that win.
constexpr int kChestMeterChecks = 3;
// The slot at the end of a meter that stands for the chest the next win opens.
void ChestSlot(platform::SceneObject& parent, platform::Vec2 at, float size);

session::ChestCardParts BuildChestScreen(platform::SceneObject& view, GameController& game);

}  // namespace scene
