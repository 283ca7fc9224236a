#pragma once
// The tab that slides out from behind the hint button now and then, and the light bulb on the
// button that blinks in between, to remind the player that a letter can be bought. The tab is
// built before the hint button, so the button covers the tab's tucked end.
#include "platform/scene/Math.h"
#include "platform/scene/SceneObject.h"
#include "session/SessionParts.h"

namespace scene {

// `button` is where the hint button's centre is in the game view. The bulb is left for
// BuildHintBulb to give.
session::HintTabParts BuildHintTab(platform::SceneObject& view, platform::Vec2 button);
// The bulb at the hint button's upper left; unlit it is not drawn.
platform::OpacityGroup& BuildHintBulb(platform::SceneObject& button);

}  // namespace scene
