#pragma once
// What the scene hands the session: the objects of each screen that GameController drives, one
// plain struct per screen, given whole in GameController::Attach before the scene comes alive.
// The scene owns every object; the session only points at them. Field names are the session's
// own names for these objects. GameController checks at its creation that every required part
// is there and names each missing one in the error log; the few optional ones say so below.
#include <functional>
#include <vector>

#include "platform/scene/Math.h"
#include "puzzles/Language.h"

namespace platform {
class AnimationPlayer;
class Animator;
class AudioSource;
class Button;
class Image;
class Label;
class OpacityGroup;
class PaperFilter;
class ParticleEffect;
class SceneObject;
class Toggle;
class Transform;
}  // namespace platform

namespace WordPuzzles {
class LetterDisplayComponent;
class PuzzleManager;
class PuzzleManager_Bilingual;
}  // namespace WordPuzzles

namespace ZYR {
class CountdownComponent;
class TimerDisplayComponent;
class LerpTransform;
class StickManAnimatorController;
class StickmanController;
}  // namespace ZYR

namespace session {

// The camera that glides between the main view and the game view, and its two markers.
struct MainViewParts {
    ZYR::LerpTransform* _cameraMain = nullptr;
    platform::Transform* _posCamMain = nullptr;
    platform::Transform* _posCamGame = nullptr;
    // Optional: the card line that says progress cannot be saved.
    platform::Label* _saveProblemText = nullptr;
};

// Play: the clue, the level label, the tries, the figure and the gallows it hangs on, the grid,
// the shop and hint buttons' labels, and the two puzzle supplies.
struct GameViewParts {
    platform::AnimationPlayer* _pivot_HangMan = nullptr;
    platform::Animator* _pivot_CategoryText = nullptr;
    platform::Label* _categoryText = nullptr;
    platform::Label* _categoryTextUI = nullptr;
    platform::Label* _categoryTextUI_Title = nullptr;
    platform::Label* _currentLevelText = nullptr;
    platform::Label* _partsRemainingText = nullptr;
    platform::Label* _hintPriceText = nullptr;
    platform::Button* _levelShopButton = nullptr;
    WordPuzzles::LetterDisplayComponent* _puzzleGrid = nullptr;
    ZYR::StickmanController* _dummyController = nullptr;
    // The gallows' pivot, lowered for the end-of-round scenery, and its dust.
    platform::SceneObject* _gameHangMan_pivot = nullptr;
    platform::SceneObject* _gameHangMan_pivot_vfx = nullptr;
    // How many scene units one world unit of the session's heights is.
    float _sceneUnitsPerWorldUnit = 1;
    // The round-clear card's bar, draining while the card shows.
    ZYR::CountdownComponent* _puzzleKeyBoardCountDown = nullptr;
    WordPuzzles::PuzzleManager* _levelsPuzzleManager = nullptr;
    WordPuzzles::PuzzleManager* _generalPuzzleManager = nullptr;
    // The supply of bilingual rounds.
    WordPuzzles::PuzzleManager_Bilingual* _blPuzzleManager = nullptr;
};

// The tab that slides out beside the hint button, and the bulb on the button.
struct HintTabParts {
    platform::Transform* _game_Hint_Transform = nullptr;
    platform::Image* _game_Hint_LabelBG = nullptr;
    platform::OpacityGroup* _game_Hint_LightBulb = nullptr;
};

// The short card between rounds that ticks the chest meter.
struct RoundClearParts {
    platform::OpacityGroup* _roundClearCanvasImage = nullptr;
    std::vector<platform::Toggle*> _roundClearChestChecks;
};

// The chest screen's card: the round's score and coins, the perfect badge, the meter, the
// open-chest button with its free badge.
struct ChestCardParts {
    platform::Label* _rewardScoreText = nullptr;
    platform::Label* _rewardCoinsText = nullptr;
    platform::SceneObject* _perfectImage = nullptr;
    std::vector<platform::Toggle*> _chestChecks;
    platform::Image* _chestFillParent = nullptr;
    platform::Image* _chestFillButtonOpen = nullptr;
    platform::SceneObject* _freeChest = nullptr;
    platform::Button* _openChestButton = nullptr;
};

// The victory scenery on the stage: glow, stars, confetti and the chest that rises and opens.
struct VictorySceneryParts {
    platform::SceneObject* _victoryEnvironment = nullptr;
    platform::SceneObject* _victoryStarsVFX = nullptr;
    platform::SceneObject* _victoryConfetiVFX = nullptr;
    platform::SceneObject* _victoryChest_pivot = nullptr;
    platform::SceneObject* _victoryChest_pivot_vfx = nullptr;
    platform::SceneObject* _victoryChest_Open = nullptr;
    platform::SceneObject* _victoryChest_Closed = nullptr;
    platform::SceneObject* _chestSwapVFX = nullptr;
    platform::SceneObject* _chestCoinsVFX = nullptr;
    platform::SceneObject* _victoryCoinsChest = nullptr;
};

struct ChestScreenParts : ChestCardParts, VictorySceneryParts {
    // Optional: the looping coin sound; there is none without an audio device.
    platform::AudioSource* _victoryCoinFountain = nullptr;
};

// The defeat screen's card: the clue it keeps, the answer grid and the two ways on.
struct DefeatCardParts {
    platform::Label* _categoryTextUI_defeat = nullptr;
    platform::Label* _categoryTextUI_defeat_Title = nullptr;
    WordPuzzles::LetterDisplayComponent* _puzzleGrid_defeat = nullptr;
    platform::SceneObject* _defeatContinueContainer = nullptr;
    platform::SceneObject* _defeatNextGameContainer = nullptr;
};

// The defeat scenery on the stage: the grave, its dust, the mist and the stick man beside it.
struct DefeatSceneryParts {
    platform::SceneObject* _defeatEnvironment = nullptr;
    platform::SceneObject* _defeatGrave = nullptr;
    platform::SceneObject* _defeatGraveVFX = nullptr;
    platform::SceneObject* _defeatEnv_VFX = nullptr;
    ZYR::StickManAnimatorController* _defeatAnimaedGuy = nullptr;
};

struct DefeatScreenParts : DefeatCardParts, DefeatSceneryParts {};

// The shop's daily gift and coins-for-a-video offers.
struct ShopScreenParts {
    platform::Label* _freeCoinsText = nullptr;
    ZYR::TimerDisplayComponent* _freeCoinsTimer = nullptr;  // on the label: the gift's countdown
    platform::Label* AdCoinsText_ = nullptr;
    platform::SceneObject* _freeCoinsReady = nullptr;
    platform::SceneObject* _freeCoinsNotReady = nullptr;
};

// The looks the player and the remote settings switch: the paper filter and the mood colours it
// is tinted with, the backgrounds, the hearts, the sound and music icons, the two main-menu
// layouts, and the overlay that covers the scene while it loads.
struct PresentationParts {
    platform::PaperFilter* _cameraFilter = nullptr;
    platform::Color _cameraFilter_Color_Default{1, 1, 1, 1};
    platform::Color _cameraFilter_Color_Victory{0, 1, 0, 1};
    platform::Color _cameraFilter_Color_Defeat{1, 0, 0, 1};
    platform::Label* _shaderType = nullptr;
    platform::SceneObject* _background_A = nullptr;
    platform::SceneObject* _background_B = nullptr;
    platform::ParticleEffect* _heartsVFX = nullptr;
    platform::SceneObject* _soundOnIcon = nullptr;
    platform::SceneObject* _soundOffIcon = nullptr;
    platform::SceneObject* _musicOnIcon = nullptr;
    platform::SceneObject* _musicOffIcon = nullptr;
    platform::OpacityGroup* _mainUI_A = nullptr;
    platform::OpacityGroup* _mainUI_B = nullptr;
    platform::OpacityGroup* _loadingOverlay = nullptr;
    // Optional: the main view's cross-promotion button and the mask the figure wears.
    platform::SceneObject* _sudokuButton = nullptr;
    platform::SceneObject* _player_Mask = nullptr;
};

// The extra-content button of the main view, locked until the player has won a few games, with
// its label that counts down the wins still needed.
struct ExtraContentParts {
    platform::Label* _extraConentWinsText = nullptr;
    platform::Button* _extraContentButton = nullptr;
    platform::SceneObject* _extraContentLock = nullptr;
};

// The main view's bilingual button: the icons of its clue and its puzzle language, in the order
// the next bilingual round plays them, and the scene's way of drawing a language's icon.
// Optional, all three (a scene without the button shows nothing).
struct BilingualButtonParts {
    platform::SceneObject* BL_LangIconMain_A = nullptr;
    platform::SceneObject* BL_LangIconMain_B = nullptr;
    std::function<void(platform::SceneObject&, const WordPuzzles::Language&)> ShowLanguageIcon;
};

// Everything at once, as the scene hands it over.
struct SessionParts {
    WordPuzzles::LanguageList Languages;
    MainViewParts mainView;
    GameViewParts gameView;
    HintTabParts hintTab;
    RoundClearParts roundClear;
    ChestScreenParts chest;
    DefeatScreenParts defeat;
    ShopScreenParts shop;
    PresentationParts presentation;
    ExtraContentParts extraContent;
    BilingualButtonParts bilingualButton;
};

}  // namespace session
