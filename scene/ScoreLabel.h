#pragma once
// Shows the player's total score on a label, kept up to date as rounds pay: a star and the number.
#include "platform/scene/Component.h"

namespace platform {
class Label;
}
class GameController;

namespace scene {

class ScoreLabel : public platform::Component {
public:
    GameController* game = nullptr;
    platform::Label* label = nullptr;

protected:
    void Start() override { LateUpdate(); }
    void LateUpdate() override;
};

}  // namespace scene
