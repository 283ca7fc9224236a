#pragma once
// Builds the "Loading" scene: the start-up screen with the title and a progress bar, which loads
// "Main" on top of itself and fades away.
#include "platform/scene/Scene.h"

namespace scene {

// With `skipHold` the screen does not wait its minimum time (benchmarks and tests).
void BuildLoadingScene(platform::Scene& scene, bool skipHold);

}  // namespace scene
