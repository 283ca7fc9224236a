#include "scene/PetCues.h"

#include "platform/events/GameEvents.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Transform.h"
#include "scene/MainScene.h"
#include "session/GameController.h"

namespace scene {

using States = GameController::GameStates;

namespace {

// The camera is past half way to the game view.
bool GameViewShown(const platform::Transform* camera) {
    return camera && camera->Position().y < (kMainViewY + kGameViewY) / 2;
}

}  // namespace

void PetCues::OnEnable() {
    _state = static_cast<int>(GameController::GameState);
    _inGameView = GameViewShown(camera);
    if (game) {
        _tries = game->Tries();
        game->Revived.Add(this, [this] { engine().Events().Send("revive"); });
    }
}

void PetCues::OnDisable() {
    if (game) game->Revived.Remove(this);
}

void PetCues::LateUpdate() {
    if (!game) return;
    const auto before = static_cast<States>(_state);
    const States now = GameController::GameState;
    _state = static_cast<int>(now);
    const int tries = game->Tries();
    // A wrong tap in play; the one that loses the round is the defeat's.
    if (tries > _tries && now == States::Game && before == States::Game)
        engine().Events().Send("LETTER_WRONG");
    _tries = tries;
    const bool inGameView = GameViewShown(camera);
    if (inGameView != _inGameView) {
        _inGameView = inGameView;
        engine().Events().Send(inGameView ? "GameLevelUp" : "GameLevelDown");
    } else if (inGameView && now == States::Game && before == States::Victory) {
        // After a loss the defeat screen says which way play goes on ("revive", "revivenewgame").
        engine().Events().Send("newgame");
    }
}

}  // namespace scene
