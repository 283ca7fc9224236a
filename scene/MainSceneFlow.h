#pragma once
// The screen flow of the main scene: what the scene does when the game says something happened.
// Hearts burst on a right letter and on a win, and the theme events recolour the scene. A won
// round that earns the chest brings up the chest screen, a lost one the defeat screen; while
// either is up the keyboard takes no taps and the hint and the tries make way for the scenery,
// until the game says the round is cleared (or revived). The game's "NOT_Shop" opens the shop,
// "open_category_main" the category list, and a cleared category round brings that list back.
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
    // What the flow works on, given once by the scene before it comes alive.
    struct Parts {
        GameController* game = nullptr;
        platform::ParticleEffect* hearts = nullptr;
        // The theme recolours these.
        platform::Camera* camera = nullptr;
        platform::Image* playButton = nullptr;
        platform::Image* cluePanel = nullptr;
        std::vector<platform::Label*> coinCounts;  // show the game's displayed coins
        platform::SceneObject* keyboard = nullptr;
        WordPuzzles::LetterDisplayComponent* puzzleGrid = nullptr;
        std::vector<platform::OpacityGroup*> playHud;  // faded out for the end-of-round scenery
        FigurePose* defeatPose = nullptr;
        // Makes the game's sounds a frame after the scene starts, before the first one plays:
        // synthesising them then keeps the first frame of the main view quick.
        std::function<void()> prepareSounds;
    };
    void Attach(Parts parts) { _parts = std::move(parts); }

    // The looks of the three themes.
    struct Theme {
        platform::Color paper;
        platform::Color accent;
        platform::Color panel;
    };
    static Theme ThemeFor(int index);
    void ApplyTheme(int index);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnMessage(const platform::GameEvent& event);
    void OnRevived();
    // A category round is over: back to the category list, where the player left it.
    void ReturnToCategories();
    void ShowScreen(const std::string& id);
    // Gives the keyboard its taps and the play's hint and tries their place, or takes them away.
    void SetPlayInput(bool on);
    platform::Sequence PrepareSoundsSoon();
    Parts _parts;
    bool _wasWinning = false;
    // The coin count as last formatted, and for which number and language.
    int _shownCoins = -1;
    std::string _shownCoinsLanguage;
    std::string _shownCoinsText;
};

}  // namespace scene
