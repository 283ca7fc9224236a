#pragma once
// The small pictures of the leaderboard, drawn with the scene's own shapes in the game's
// pencil look: the three platform icons of a row (a penguin for this desktop and any other
// platform, a phone for iPhone, a little robot for Android) and the podium of the main view's
// leaderboard button.
#include "platform/scene/Math.h"
#include "platform/scene/SceneObject.h"

namespace scene {

// Each fits a square of `size` about its object's centre.
platform::SceneObject& PenguinIcon(platform::SceneObject& parent, float size);
platform::SceneObject& PhoneIcon(platform::SceneObject& parent, float size);
platform::SceneObject& RobotIcon(platform::SceneObject& parent, float size);
platform::SceneObject& PodiumIcon(platform::SceneObject& parent, float size);

}  // namespace scene
