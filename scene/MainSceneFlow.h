#pragma once
// The screen flow of the main scene: what the scene does when the game says something happened.
// Hearts burst on a right letter and on a win, and the theme events recolour the scene.
#include <functional>

#include "platform/core/Sequence.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace platform {
class Camera;
class Image;
class Label;
class ParticleEffect;
struct GameEvent;
}  // namespace platform

class GameController;

namespace scene {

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
    platform::Label* _coinCount = nullptr;  // shows the game's displayed coins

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
    platform::Sequence PrepareSoundsSoon();
    bool _wasWinning = false;
};

}  // namespace scene
