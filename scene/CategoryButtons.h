#pragma once
// The main view's ways into the category list: the "Categories" button (the right one of the row
// of two under PLAY) and the extra-content button under that row, which stays behind its lock
// and its "WIN {0} GAMES" label until the player has won five games in any mode.
#include "platform/scene/Math.h"
#include "session/SessionParts.h"

class GameController;

namespace platform {
class Button;
class SceneObject;
}  // namespace platform

namespace scene {

platform::Button& BuildCategoriesButton(platform::SceneObject& layout, GameController& game,
                                        platform::Vec2 at);
// The parts the session drives; the session unlocks it (see GameController's wins).
session::ExtraContentParts BuildExtraContentButton(platform::SceneObject& layout,
                                                   GameController& game, platform::Vec2 at);

}  // namespace scene
