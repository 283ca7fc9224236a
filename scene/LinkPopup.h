#pragma once
// The link popup ("LinkGamePopup"), which the session shows when a puzzle received by link
// starts: it announces the puzzle and brings the game view in, wherever the player was.
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

class GameController;

namespace platform {
class Label;
}

namespace WordPuzzles {
class LetterDisplayComponent;
}

namespace scene {

class UILinkPopup : public platform::Component {
public:
    static constexpr const char* kPopup = "LinkGamePopup";

    // Set by the scene.
    GameController* game = nullptr;
    WordPuzzles::LetterDisplayComponent* grid = nullptr;
    platform::Label* _name = nullptr;

    void OnShow();

protected:
    void OnEnable() override { OnShow(); }
};

void BuildLinkPopup(platform::SceneObject& layer, GameController& game,
                    WordPuzzles::LetterDisplayComponent& grid);

}  // namespace scene
