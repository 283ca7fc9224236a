#include "scene/PetCues.h"

#include "platform/events/GameEvents.h"
#include "platform/scene/Engine.h"
#include "session/GameController.h"

namespace scene {

using States = GameController::GameStates;

void PetCues::OnEnable() {
    _state = static_cast<int>(GameController::GameState);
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
    if (now == before) return;
    if (before == States::Main) {
        engine().Events().Send("GameLevelUp");
    } else if (now == States::Main) {
        engine().Events().Send("GameLevelDown");
    } else if (now == States::Game && before == States::Victory) {
        // After a loss the defeat screen says which way play goes on ("revive", "revivenewgame").
        engine().Events().Send("newgame");
    }
}

}  // namespace scene
