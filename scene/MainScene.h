#pragma once
// Builds the "Main" scene in code: the main view, the game view with its clue panel, puzzle grid,
// keyboard and gallows, the two puzzle supplies and the session, all wired together.
#include "platform/scene/Scene.h"

namespace scene {

// Where the views sit in the world; the camera glides between them.
constexpr float kMainViewY = 0;
constexpr float kGameViewY = -1100;

void BuildMainScene(platform::Scene& scene);

}  // namespace scene
