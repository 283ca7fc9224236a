#pragma once
// The small card the back key brings up on the main view: "Quit the game?" with Quit and Cancel.
// It is a popup screen ("quit"), so the back key on it is a Cancel.
namespace platform {
class SceneObject;
}
namespace ZYR {
class UIScreen;
}

namespace scene {

ZYR::UIScreen& BuildQuitCard(platform::SceneObject& layer);

}  // namespace scene
