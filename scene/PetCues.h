#pragma once
// The scene's cues for the pet: the view switches, new games, revives and wrong taps sent as the
// game events the pet listens for ("GameLevelUp", "GameLevelDown", "newgame", "revive",
// "LETTER_WRONG"). The session says them by its state; this turns them into the names.
#include "platform/scene/Component.h"

class GameController;

namespace scene {

class PetCues : public platform::Component {
public:
    GameController* game = nullptr;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    int _state = 0;  // GameController::GameStates, as last seen
    int _tries = 0;
};

}  // namespace scene
