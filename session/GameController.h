#pragma once
// The one component that drives play: start-up, the round loop with its tries, the hand-over to
// victory and defeat, the play buttons and the switch between the main view and the game view.
// It owns the session counters and receives the outcome of every letter tap from the round.
//
// Its methods are split by concern over several sources: GameController.cpp (start-up and
// language), GameControllerRound.cpp (rounds and taps), GameControllerViews.cpp (views, labels,
// popups and game events) and GameControllerPersistence.cpp (load and save).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/AudioController.h"
#include "framework/SingletonComponent.h"
#include "platform/core/CallbackList.h"
#include "platform/core/Easing.h"
#include "platform/core/Sequence.h"
#include "platform/scene/Math.h"
#include "puzzles/Language.h"
#include "puzzles/RoundListener.h"
#include "session/FoundPuzzle.h"

namespace platform {
class AnimationPlayer;
class Animator;
class Button;
class Label;
class OpacityGroup;
class PaperFilter;
class ParticleEffect;
class AudioSource;
class Image;
class SceneObject;
class Toggle;
class Transform;
struct GameEvent;
}  // namespace platform

namespace WordPuzzles {
class Level;
class LetterDisplayComponent;
class PuzzleManager;
}  // namespace WordPuzzles

namespace ZYR {
class CountdownComponent;
class LerpTransform;
class StickManAnimatorController;
class StickmanController;
}  // namespace ZYR

class GameController : public ZYR::SingletonComponent<GameController>,
                       public WordPuzzles::RoundListener {
public:
    enum class GameStates { Main = 0, Game = 1, Victory = 2, Defeat = 3 };
    enum class GameTypes {
        Game_Normal = 0,
        Game_Custom = 1,
        Game_Bilingual = 2,
        Game_Category = 3
    };

    // Class-wide values, one per process.
    static inline std::string CurrentLanguageCode = "EN";
    static inline GameStates GameState = GameStates::Main;
    static inline GameTypes GameType = GameTypes::Game_Normal;
    static inline int MaxWordLength = 10;
    static inline int MaxPuzzleLength = 30;
    static inline int MaxWords = 1;
    static inline std::string CurrencySymbol = "$";

    GameController();

    // --- Scene references and settings -------------------------------------------------------
    platform::CallbackList<> SpendGold, EarnGold, EarnScore;
    // Raised when a lost round is revived (the defeat screen gives way to play).
    platform::CallbackList<> Revived;
    bool DEBUG = false;
    platform::OpacityGroup* _loadingOverlay = nullptr;
    int _maxTries = 6;
    platform::PaperFilter* _cameraFilter = nullptr;
    platform::Color _cameraFilter_Color_Default{1, 1, 1, 1};
    platform::Color _cameraFilter_Color_Victory{0, 1, 0, 1};
    platform::Color _cameraFilter_Color_Defeat{1, 0, 0, 1};
    platform::AnimationPlayer* _pivot_HangMan = nullptr;
    platform::Animator* _pivot_CategoryText = nullptr;
    platform::Label* _categoryText = nullptr;
    platform::Label* _categoryTextUI = nullptr;
    platform::Label* _categoryTextUI_defeat = nullptr;
    platform::Label* _categoryTextUI_defeat_Title = nullptr;
    platform::Label* _categoryTextUI_Title = nullptr;
    ZYR::LerpTransform* _cameraMain = nullptr;
    platform::Transform* _posCamMain = nullptr;
    platform::Transform* _posCamGame = nullptr;
    WordPuzzles::LetterDisplayComponent* _puzzleGrid = nullptr;
    WordPuzzles::LetterDisplayComponent* _puzzleGrid_defeat = nullptr;
    ZYR::StickmanController* _dummyController = nullptr;
    platform::Label* _partsRemainingText = nullptr;
    platform::Label* _currentLevelText = nullptr;
    platform::Button* _levelShopButton = nullptr;
    platform::OpacityGroup* _roundClearCanvasImage = nullptr;
    WordPuzzles::PuzzleManager* _levelsPuzzleManager = nullptr;
    WordPuzzles::PuzzleManager* _generalPuzzleManager = nullptr;
    WordPuzzles::LanguageList Languages;
    // Sound sets: one clip of a set plays per event.
    ZYR::AudioController::ClipList _laMusica, _gameFindLetter, _gameWrongLetter, _gameUseHint;
    platform::Label* _hintPriceText = nullptr;
    int _priceHint = 100;
    // Presentation.
    platform::OpacityGroup* _mainUI_A = nullptr;
    platform::OpacityGroup* _mainUI_B = nullptr;
    int _mainUI_ID = 0;
    platform::Label* _shaderType = nullptr;
    platform::ParticleEffect* _heartsVFX = nullptr;
    platform::SceneObject* _background_A = nullptr;
    platform::SceneObject* _background_B = nullptr;
    platform::SceneObject* _soundOnIcon = nullptr;
    platform::SceneObject* _soundOffIcon = nullptr;
    platform::SceneObject* _musicOnIcon = nullptr;
    platform::SceneObject* _musicOffIcon = nullptr;

    // End of a round: the figure's pivot, lowered for the victory and defeat scenery. Heights
    // are in world units; the scene says how many of its units one world unit is.
    platform::SceneObject* _gameHangMan_pivot = nullptr;
    platform::SceneObject* _gameHangMan_pivot_vfx = nullptr;
    float _hangmanYUp = -0.019897459f;
    float _hangmanYDown = -0.2f;
    float _sceneUnitsPerWorldUnit = 1;
    // Where the chest's pivot and the grave rest: shown on their screens, hidden otherwise.
    static constexpr float kChestShownY = -0.0139f;
    static constexpr float kChestHiddenY = -0.061f;
    static constexpr float kGraveShownY = 0.0058f;
    static constexpr float kGraveHiddenY = -0.0443f;
    ZYR::CountdownComponent* _puzzleKeyBoardCountDown = nullptr;
    std::vector<platform::Toggle*> _roundClearChestChecks;
    // The chest screen and the victory scenery.
    platform::SceneObject* _victoryEnvironment = nullptr;
    platform::SceneObject* _victoryStarsVFX = nullptr;
    platform::SceneObject* _victoryConfetiVFX = nullptr;
    platform::SceneObject* _victoryChest_pivot = nullptr;
    platform::SceneObject* _victoryChest_pivot_vfx = nullptr;
    platform::SceneObject* _victoryChest_Open = nullptr;
    platform::SceneObject* _victoryChest_Closed = nullptr;
    platform::SceneObject* _perfectImage = nullptr;
    platform::Label* _rewardCoinsText = nullptr;
    platform::Label* _rewardScoreText = nullptr;
    std::vector<platform::Toggle*> _chestChecks;
    platform::Image* _chestFillParent = nullptr;
    platform::Image* _chestFillButtonOpen = nullptr;
    platform::SceneObject* _freeChest = nullptr;
    platform::SceneObject* _chestSwapVFX = nullptr;
    platform::SceneObject* _chestCoinsVFX = nullptr;
    platform::SceneObject* _victoryCoinsChest = nullptr;
    platform::Button* _openChestButton = nullptr;
    platform::AudioSource* _victoryCoinFountain = nullptr;  // looping
    // The defeat screen and its scenery.
    platform::SceneObject* _defeatEnvironment = nullptr;
    platform::SceneObject* _defeatGrave = nullptr;
    platform::SceneObject* _defeatGraveVFX = nullptr;
    platform::SceneObject* _defeatEnv_VFX = nullptr;
    platform::SceneObject* _defeatContinueContainer = nullptr;
    platform::SceneObject* _defeatNextGameContainer = nullptr;
    ZYR::StickManAnimatorController* _defeatAnimaedGuy = nullptr;
    // The hint tab beside the hint button.
    platform::Transform* _game_Hint_Transform = nullptr;
    platform::Image* _game_Hint_LabelBG = nullptr;
    platform::OpacityGroup* _game_Hint_LightBulb = nullptr;
    int bShowButtonHint = 3;
    // The shop.
    platform::Label* _freeCoinsText = nullptr;
    platform::Label* _AdCoinsText = nullptr;
    platform::SceneObject* _freeCoinsReady = nullptr;
    platform::SceneObject* _freeCoinsNotReady = nullptr;
    // More sound sets.
    ZYR::AudioController::ClipList _addCoins, _gameAddCoins, _gameHangmanPopup, _gamePerfectCoins,
        _victoryStart, _victoryAddChestCheck, _victoryShowOpenButton, _victoryChestOpenExplosion,
        _victoryChestPopup, _defeatStart, _defeatGravePopup;

    // Rewards and their timers.
    int _scoreWin = 10;
    int _scorePerfectBonus = 5;
    int _gameRewardAmount = 10;
    int _gamesToRateApp = 10;
    int _chestRewardAmount = 300;
    int _freeCoinsAmount = 200;
    int _adCoinsAmount = 100;
    int _startingFreeChests = 1;
    double _timerDailyGift = 86400;
    std::string _nameDailyGift = "dailygift";
    std::string _nameDailyGiftComeBack = "dailygiftNotOpened";
    double _timerDailyGiftComeBack = 5;
    bool _bComebackCoinsNotification = true;
    bool _hasSetOneComebackNot = false;

    // --- Session counters ---------------------------------------------------------------------
    int _coins = 0;
    int _chestChecksAmount = 0;
    int _maxReviveTimes = 1;
    int _revivedTimes = 0;
    int DisplayCoins = 0;
    int _gameRuns = 0;
    int _gamesPlayed = 0;
    int _customGamesPlayed = 0;
    int _categoryGamesPlayed = 0;
    int _chestsOpened = 0;
    int _filterType = 1;
    int _score = 0;
    std::string _currentBackground = "sky";
    bool _filterChanged = false;
    bool _bgChanged = false;
    int UITheme_ = 1;
    bool _uiThemeChanged = false;
    bool _canSetThemeInitial = false;
    int BL_GamesPlayed = 0;
    int _gamesWonNormal = 0;
    int _gamesWonCustom = 0;
    int _gamesWonCategory = 0;
    int _gamesWonBilingual = 0;
    bool _openIncomingLinkGames = false;
    std::string _sentLinkGame;
    std::string _notificationOpened;

    // --- Read-only views ----------------------------------------------------------------------
    int Coins() const { return _coins; }
    int Score() const { return _score; }
    int GamesPlayed() const { return _gamesPlayed; }
    int Tries() const { return _tries; }
    int ChestChecksAmount() const { return _chestChecksAmount; }
    int ChestsOpened() const { return _chestsOpened; }
    int RevivedTimes() const { return _revivedTimes; }
    // The solved puzzles; nullptr until the first is solved or loaded.
    const std::vector<WordPuzzles::FoundPuzzle>* FoundPuzzles() const {
        return _foundPuzzles ? &*_foundPuzzles : nullptr;
    }
    WordPuzzles::PuzzleManager* GeneralPuzzleManager() const { return _generalPuzzleManager; }
    WordPuzzles::Level* CurrentLevel() const { return _currentLevel; }
    const WordPuzzles::Language* GetLanguage(const std::string& code) const;
    const WordPuzzles::Language* CurrentLanguage() const;

    // --- Operations ---------------------------------------------------------------------------
    void OnTap(WordPuzzles::LetterComponent& key) override;
    void WrongLetterSelected(const std::string& errorstring) override;
    void CorrectLetterSelected(const std::string& tempstring) override;
    void FoundAllLetters() override;

    void OnPlayButtonMain();
    void OnPlayButtonDefeat();
    void GameLevelUp();
    void GameLevelDown();
    void SetLanguage(const std::string& languageCode);
    void OnToggleCameraFilter();
    void ToggleBackground();
    void OnSetTheme();
    void OnSoundButton();
    // Changes the coins (never below zero) and counts the shown number to them over `time` s.
    void AddCoins(int amount, float time);
    // Buys and reveals one letter; a free hint is one paid by an advertisement.
    void UseHint(bool bFree);
    void OnMusicButton();
    // A hint paid by a rewarded advertisement ("HintAd_Start").
    void StartAdHint();
    // Slides the hint tab in and schedules its hiding.
    void OnShowGameUI();

    // The end of a round.
    void OnNextLevel();
    void ShowReviveButton();
    void OnRevive();
    void ReviveNewGame();
    // The solved-puzzle entry with the same puzzle and clue text (any letter case), or none.
    const WordPuzzles::FoundPuzzle* GetFoundPuzzle(const WordPuzzles::PuzzleElement& p);

    // Chests and gifts.
    void OnOpenChest();
    void OnFreeCoins();
    void OnAdCoins();
    // The shop calls it with true when shown and false when hidden.
    void OnUpdateFreeCoins(bool bupdate);
    // Whether the daily gift can be claimed now.
    bool DailyGiftReady() const;
    void StartDailyGiftNotification();
    void StartFreeCoinsComeBack();
    void ShowPopup(const std::string& name);
    void HidePopup(const std::string& name);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    // Start-up.
    platform::Sequence LanguageSequence();
    platform::Sequence TimedStart();
    std::string StartupLanguageCode() const;
    void PreloadKeyboards();

    // Rounds.
    void StartNewLevel();
    void ResetLevel();
    void SetGameState(GameStates state);
    void SetDummyPartsActive(int parts);
    void Defeat();
    void Victory();
    void AddVictoryStats();
    void AddFoundPuzzle(const WordPuzzles::PuzzleElement& p, const void* record);
    platform::Sequence VictoryActions();

    // Views and labels.
    platform::Sequence GameLevelUpTimed();
    platform::Sequence GameLevelDownTimed();
    void SetCategoryText(const std::string& text);
    void SetCurrentLevelText(int level);
    void EnableShopButton(bool enabled);
    void TweenMoodColour(platform::Color to, float seconds);
    void OnMessage(const platform::GameEvent& event);

    platform::Sequence CountCoins(int from, int to, float time);
    void UpdateHintPrice();
    void ShowHintBG();
    void HideHintBG();
    platform::Sequence BlinkBulb();

    // Victory and the chest screen.
    void UpdateChestChecks();
    void PrepareRoundClear();
    platform::Sequence ShowRoundClear();
    void ShowChestScreen();
    void VictoryToNextLevel();
    void SendClearedEvent();
    // The next round of the mode just played (custom and category games start none here).
    void StartNextRound();
    platform::Sequence ChestScreenSequence(bool perfect);
    platform::Sequence LeaveChestScreenSequence();
    void AddScore(int score);
    bool RoundIsPerfect() const;

    // Defeat and revive.
    platform::Sequence DefeatSequence();
    void StartRevive();
    platform::Sequence ReviveSequence();
    platform::Sequence ReviveNewGameSequence();
    void ClearDefeatScenery();

    // Chests, gifts and notifications.
    void InitTimers();
    void ChestCheckOpen();
    void OpenChest();
    platform::Sequence OpenChestSequence();
    void StartCoinFountain();
    void StopCoinFountain();
    void UpdateFreeCoinsTimer();
    void ShowCoinsPopup(int amount);
    void ScheduleReminder(const std::string& name, const char* titleKey, const char* bodyKey,
                          double delay, bool restartTimer);
    void UpdateAdCoinsText();
    void OpenedNotification(const std::string& name);
    void OpenedNotificationRemote(const std::string& name);

    // Scenery helpers: a tween of the object's local height (in world units), and particles.
    void MoveHeight(platform::SceneObject* o, float height, float seconds, platform::Ease ease);
    static void SetActive(platform::SceneObject* o, bool active);
    static void PlayParticles(platform::SceneObject* o);

    // Rewarded advertisements: each offer's handlers go under its own key. False when no
    // advertisement is loaded (nothing is asked for then).
    static constexpr const char* kReviveOffer = "revive";
    static constexpr const char* kHintOffer = "hint";
    static constexpr const char* kChestOffer = "chest";
    static constexpr const char* kCoinsOffer = "adcoins";
    static constexpr const char* kAdOffers[] = {kReviveOffer, kHintOffer, kChestOffer, kCoinsOffer};
    bool OfferRewardedAd(const char* handler, const std::string& placement,
                         std::function<void()> onWatched);
    void DropAdOffers();

    // Plays one clip of the set through the audio controller, when there is one.
    void PlaySet(const ZYR::AudioController::ClipList& clips);

    // Presentation.
    void SetMainUI();
    void SetFilterType();
    void SetTheme(int index);
    void UpdateThemeLate();
    void SetHeartColor(const std::string& color);
    platform::Sequence RainbowCycle();
    void SetBackground(const std::string& bg);
    void SetSound(bool bOn);
    void SetMusic(bool bOn);

    // Persistence.
    void Load();
    void Save();

    std::optional<std::vector<WordPuzzles::FoundPuzzle>> _foundPuzzles;
    int _tries = 0;
    WordPuzzles::Level* _currentLevel = nullptr;
};
