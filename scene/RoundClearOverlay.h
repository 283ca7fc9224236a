#pragma once
// The short "round clear" card laid over the whole game view between rounds: it ticks the
// chest meter's checks one by one while the next round gets ready underneath.
#include "platform/scene/SceneObject.h"
#include "session/SessionParts.h"

namespace scene {

session::RoundClearParts BuildRoundClearOverlay(platform::SceneObject& view);

}  // namespace scene
