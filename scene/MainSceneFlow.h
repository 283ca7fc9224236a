#pragma once
// The screen flow of the main scene: what the scene does when the game says something happened.
// Hearts burst on a right letter and on a win, and the theme events recolour the scene. A won
// round that earns the chest brings up the chest screen, a lost one the defeat screen; while
// either is up the keyboard takes no taps and the hint and the tries make way for the scenery,
// until the game says the round is cleared (or revived). The game's "NOT_Shop" opens the shop.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Sequence.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace platform {
class Camera;
class Image;
class Label;
class OpacityGroup;
class ParticleEffect;
class SceneObject;
struct GameEvent;
}  // namespace platform

class GameController;

namespace WordPuzzles {
class LetterDisplayComponent;
}

namespace scene {

class FigurePose;

class MainSceneFlow : public platform::Component {
public:
    // Makes the game's sounds a frame after the scene starts, before the first one plays:
    // synthesising them then keeps the first frame of the main view quick.
    std::function<void()> _prepareSounds;
    platform::ParticleEffect* _hearts = nullptr;
    platform::Camera* _camera = nullptr;
    platform::Image* _playButton = nullptr;
    platform::Image* _cluePanel = nullptr;
    GameController* _game = nullptr;
    std::vector<platform::Label*> _coinCounts;  // show the game's displayed coins
    platform::SceneObject* _keyboard = nullptr;
    WordPuzzles::LetterDisplayComponent* _puzzleGrid = nullptr;
    std::vector<platform::OpacityGroup*> _playHud;  // faded out for the end-of-round scenery
    FigurePose* _defeatPose = nullptr;

    // The looks of the three themes.
    struct Theme {
        platform::Color paper;
        platform::Color accent;
        platform::Color panel;
    };
    static Theme ThemeFor(int index);
    void ApplyTheme(int index);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnMessage(const platform::GameEvent& event);
    void OnRevived();
    void ShowScreen(const std::string& id);
    // Gives the keyboard its taps and the play's hint and tries their place, or takes them away.
    void SetPlayInput(bool on);
    platform::Sequence PrepareSoundsSoon();
    bool _wasWinning = false;
};

}  // namespace scene
