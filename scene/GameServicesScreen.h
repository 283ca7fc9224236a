#pragma once
// The game service's own screen on a desktop: the popup "gameservices" over the main view, with
// the best score reported to "TopScores" and each achievement, unlocked or not. It opens when
// the service is asked to show its boards or achievements (the game event
// LocalGameService::kShowEvent), which the main view's trophy button does through the session.
#include <vector>

#include "platform/scene/Component.h"

class GameController;

namespace platform {
class Label;
class SceneObject;
}  // namespace platform

namespace scene {

constexpr const char* kGameServicesPopup = "gameservices";

class GameServicesScreen : public platform::Component {
public:
    struct Row {
        platform::SceneObject* unlocked = nullptr;
        platform::SceneObject* locked = nullptr;
    };

    // Builds the screen (hidden) under `layer` and the trophy button on `mainView`.
    static GameServicesScreen& Build(platform::SceneObject& layer, platform::SceneObject& mainView,
                                     GameController& game);

    // Reads the service's best score and achievements into the screen.
    void Refresh();

    platform::Label* bestScore = nullptr;
    std::vector<Row> rows;  // in the order of LocalGameService::Achievements()
    GameController* game = nullptr;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace scene
