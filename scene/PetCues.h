#pragma once
// The scene's cues for the pet: the view switches, new games, revives and wrong taps sent as the
// game events the pet listens for ("GameLevelUp", "GameLevelDown", "newgame", "revive",
// "LETTER_WRONG"). The camera says which view is shown (it glides between the two), the session's
// state and counters say the rest; this turns them into the names.
#include "platform/scene/Component.h"

namespace platform {
class Transform;
}

class GameController;

namespace scene {

class PetCues : public platform::Component {
public:
    GameController* game = nullptr;
    const platform::Transform* camera = nullptr;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    int _state = 0;  // GameController::GameStates, as last seen
    int _tries = 0;
    bool _inGameView = false;
};

}  // namespace scene
