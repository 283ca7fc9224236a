#pragma once
// Moves the clue panel with the view switch: its animator's "UP" raises it into the game view
// once the gallows has turned, and lowers it out of the way when the player leaves the round.
#include <string>

#include "platform/scene/Component.h"

namespace platform {
class Animator;
}

namespace scene {

class ClueMotion : public platform::Component {
public:
    static constexpr const char* kParameter = "UP";

    float raisedY = 0;   // local height in the game view
    float loweredY = 0;  // local height everywhere else (where it starts)
    float duration = 0.4f;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Follow(const std::string& parameter);

    platform::Animator* _animator = nullptr;
    bool _raised = false;
};

}  // namespace scene
