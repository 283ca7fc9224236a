#pragma once
// Builds the "Main" scene in code: the main view, the game view with its clue panel, puzzle grid,
// keyboard and gallows, the two puzzle supplies and the session, all wired together.
#include "platform/scene/Scene.h"

namespace platform {
class InviteLinkService;
class ShareSheet;
}  // namespace platform

namespace scene {

// Where the views sit in the world; the camera glides between them.
constexpr float kMainViewY = 0;
constexpr float kGameViewY = -1100;

// The link service and the share sheet that puzzles are shared through; they outlive the scene.
// Without them the link components are still there: shares are refused with a reason.
struct MainSceneLinks {
    platform::InviteLinkService* service = nullptr;
    platform::ShareSheet* shareSheet = nullptr;
};

void BuildMainScene(platform::Scene& scene);
void BuildMainSceneWithLinks(platform::Scene& scene, const MainSceneLinks& links);

}  // namespace scene
