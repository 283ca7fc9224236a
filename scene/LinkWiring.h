#pragma once
// Connects the session to the link manager: the session's shares go to the manager (and a
// refused share comes back with its reason in the player's language), the records of opened
// links go to GameController::SetLinkGame, and the manager's outcomes reach the share result
// popups. A scene without a link manager still shares nothing quietly: the player is told.
#include <string>

#include "platform/scene/Component.h"
#include "session/PuzzleSharer.h"

class GameController;

namespace scene {

class ShareResultPopups;

class LinkWiring : public platform::Component, public session::PuzzleSharer {
public:
    // Set by the scene.
    GameController* game = nullptr;
    ShareResultPopups* results = nullptr;

    session::ShareResult SharePuzzle(const std::string& json, const std::string& message) override;
    bool Connected() const { return _connected; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::string Text(const char* key) const;
    bool _connected = false;
};

}  // namespace scene
