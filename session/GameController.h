#pragma once
// The one component that drives play: start-up, the round loop with its tries, the hand-over to
// victory and defeat, the play buttons and the switch between the main view and the game view.
// It owns the session counters and receives the outcome of every letter tap from the round.
//
// The scene hands it its objects once, screen by screen (session/SessionParts.h), before the
// scene comes alive; its numbers that remote settings may change are one Tunables struct
// (session/Tunables.h). Its methods are split by concern over these sources:
//   GameController.cpp             start-up and the game language
//   GameControllerParts.cpp        taking the scene's parts and checking that none is missing
//   GameControllerRound.cpp        rounds, taps and tries
//   GameControllerViews.cpp        the play buttons, the view switch, labels, popups, game events
//   GameControllerVictory.cpp      a won round: the round-clear card and the chest screen
//   GameControllerDefeat.cpp       a lost round: the defeat scenery, revive and new game
//   GameControllerCoins.cpp        coins and their counter, hints
//   GameControllerHintTab.cpp      the tab beside the hint button
//   GameControllerRewards.cpp      the chest, the daily gift, coins for a video, reminders
//   GameControllerAds.cpp          asking for a rewarded advertisement
//   GameControllerPresentation.cpp layouts, filter, theme, hearts, background, sound switches
//   GameControllerPersistence.cpp  load and save
//   GameControllerModes.cpp        custom, category and link games, sharing, extra content
//   GameControllerBilingual.cpp    bilingual rounds and the language icons of their button
//   GameControllerLeaderboard.cpp  the leaderboard popup and the score report
//   GameControllerRemote.cpp       the remote settings, the rating prompt, cross-promotion, mask
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/SingletonComponent.h"
#include "platform/core/CallbackList.h"
#include "platform/core/Easing.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Sequence.h"
#include "puzzles/Language.h"
#include "puzzles/PuzzleLimits.h"
#include "puzzles/RoundListener.h"
#include "session/FoundPuzzle.h"
#include "session/PuzzleSharer.h"
#include "session/SessionParts.h"
#include "session/SoundSets.h"
#include "session/Tunables.h"

namespace platform {
class SceneObject;
struct GameEvent;
}  // namespace platform

namespace WordPuzzles {
class Level;
}  // namespace WordPuzzles

namespace testing_support {
class GameFixture;
}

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
    static constexpr int MaxWordLength = WordPuzzles::kMaxWordLength;
    static constexpr int MaxPuzzleLength = WordPuzzles::kMaxPuzzleLength;
    static inline int MaxWords = 1;
    static inline std::string CurrencySymbol = "$";

    // Local heights of the figure's pivot in play and lowered for the end-of-round scenery, and
    // where the chest's pivot and the grave rest shown and hidden; in world units.
    static constexpr float _hangmanYUp = -0.019897459f;
    static constexpr float _hangmanYDown = -0.2f;
    static constexpr float kChestShownY = -0.0139f;
    static constexpr float kChestHiddenY = -0.061f;
    static constexpr float kGraveShownY = 0.0058f;
    static constexpr float kGraveHiddenY = -0.0443f;

    GameController();

    // --- Wiring -------------------------------------------------------------------------------
    // The scene's objects, screen by screen; given once, before the scene comes alive.
    void Attach(session::SessionParts parts);
    // The sound sets, made by the scene a frame after it starts.
    void SetSounds(session::SoundSets sounds);
    const session::SessionParts& Parts() const { return _parts; }
    // The numbers remote settings may change, read and replaced as a whole.
    const session::Tunables& GetTunables() const { return _tunables; }
    void SetTunables(const session::Tunables& tunables);

    platform::CallbackList<> SpendGold, EarnGold, EarnScore;
    // Raised when a lost round is revived (the defeat screen gives way to play).
    platform::CallbackList<> Revived;

    // --- Read-only views ----------------------------------------------------------------------
    int Coins() const { return _coins; }
    // The coin number the interface shows: it counts towards the coins.
    int DisplayCoins() const { return _displayCoins; }
    int Score() const { return _score; }
    // --- Who the player is, for the online board -----------------------------------------------
    // The English name of the device's system language ("English").
    static std::string GetUserCountry();
    // The running platform's name ("Linux" here; "Android", "IPhonePlayer" on phones).
    static std::string GetUserPlatform();
    // The stored nickname ("nickName"), "" when none is stored.
    std::string GetUserName() const;
    // The session's total score.
    int GetTopScore() const { return _score; }
    int GamesPlayed() const { return _gamesPlayed; }
    int GamesWonNormal() const { return _gamesWonNormal; }
    int GamesWonCustom() const { return _gamesWonCustom; }
    int GamesWonCategory() const { return _gamesWonCategory; }
    int CustomGamesPlayed() const { return _customGamesPlayed; }
    int CategoryGamesPlayed() const { return _categoryGamesPlayed; }
    // Wins in every mode together: what unlocks the extra content.
    int TotalWins() const;
    int GameRuns() const { return _gameRuns; }
    int Tries() const { return _tries; }
    int ChestChecksAmount() const { return _chestChecksAmount; }
    int ChestsOpened() const { return _chestsOpened; }
    int RevivedTimes() const { return _revivedTimes; }
    int FilterType() const { return _filterType; }
    int UITheme() const { return UITheme_; }
    // The build's version ("0.1.0").
    static const char* Version();
    const std::string& CurrentBackground() const { return _currentBackground; }
    // The solved puzzles; nullptr until the first is solved or loaded.
    const std::vector<WordPuzzles::FoundPuzzle>* FoundPuzzles() const {
        return _foundPuzzles ? &*_foundPuzzles : nullptr;
    }
    const WordPuzzles::LanguageList& Languages() const { return _parts.Languages; }
    WordPuzzles::PuzzleManager* GeneralPuzzleManager() const {
        return _parts.gameView._generalPuzzleManager;
    }
    WordPuzzles::PuzzleManager_Bilingual* BilingualPuzzleManager() const {
        return _parts.gameView._blPuzzleManager;
    }
    int GamesWonBilingual() const { return _gamesWonBilingual; }
    int BilingualGamesPlayed() const { return BL_GamesPlayed; }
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
    // A code the player can play in: a language the game knows whose packs are shipped.
    bool IsPlayableLanguage(const std::string& code) const;
    // The language list hands the player's choice to the session until it is made.
    void StartListenLanguageChange();
    void StopListenLanguageChange();
    // While a new player is asked for the language, what start-up would open over the main view
    // (a shared puzzle, an opened notification, the save-problem card) waits; it opens when the
    // hold ends (at once if start-up has already come to it).
    void HoldStartUpArrivals(bool hold);
    void OnToggleCameraFilter();
    void ToggleBackground();
    void OnSetTheme();
    // The theme switch of the settings: the next of the three looks, shown and kept at once.
    void OnToggleTheme();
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
    // The revive declined, or none offered: the defeat grid spells the answer and the next game
    // is offered.
    void ShowDefeatAnswer();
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
    // The gift's timer starts at `claimedAt` (clock seconds) and its reminder is set from there.
    void StartDailyGiftNotification(double claimedAt);
    void StartFreeCoinsComeBack();
    void ShowPopup(const std::string& name);
    void HidePopup(const std::string& name);
    // The leaderboard button: the popup with the online tables.
    void OnLeaderboards();
    // The game service's own screen: its best score and achievements.
    void OpenLeaderboards();

    // Remote settings, rating and cross-promotion.
    // Whether this run's remote settings have been applied (once per run at most).
    bool RemoteSettingsUpdated() const { return remoteSettingsUpdated; }
    bool SudokuActive() const { return _sudokuActive; }
    // Asks for a rating: without force, our own card asks the player first (at most once a run,
    // never again once they said yes); with force, the store page at once.
    void OpenAppRating(bool bForce);
    void OpenAppRatingForced();
    // The rating card's answer: yes asks the device for the store page ("settings_rate").
    void OnRatingAnswer(bool accepted);
    // The cross-promotion button: the device opens its link ("open_cross_promotion").
    void OnSudoku();
    static constexpr const char* kRatingPopup = "rate";
    static constexpr const char* kRatedKey = "bRatedApp";

    // Consent and analytics: the consent popup, the scene's consent buttons and a scene
    // control's own analytics event (with the empty value).
    void ShowConsentForm();
    void OnConsent(bool accept);
    void OnAnalyticsCustomEvent(const std::string& paramA);

    // Game modes and shared puzzles.
    // A round on the player's own puzzle, or on a puzzle picked from the category list. A blank
    // puzzle starts nothing (false).
    bool StartCustomGame(const std::string& word, const std::string& clue);
    bool StartCategorySelectGame(const std::string& word, const std::string& clue,
                                 const std::string& category);
    // Shares a puzzle as a link through the link manager; empty name and message take the
    // defaults. Says whether it went out, and why not.
    session::ShareResult ShareCustomLinkGame(const std::string& name, const std::string& message,
                                             const std::string& puzzle, const std::string& clue);
    session::ShareResult ShareCurrentLevel(const std::string& location);
    // A link-puzzle record arrived (a link was opened). The same text twice in a row is played
    // once; during start-up it waits for the end of the loading.
    void SetLinkGame(const std::string& json);
    // A bilingual round: the clue in one language, the answer in the other; the direction stays
    // (mode 0), alternates every round (1) or is drawn at random (2). False, and nothing started,
    // when a language is not one the game has bilingual words for or the pair has no words.
    bool StartBilingualGame(const std::string& clue_lang, const std::string& puzzle_lang,
                            int gamemode);
    // The same with the bilingual supply's own languages and mode: the next round after a win or
    // a loss.
    bool StartBilingualGame();
    // Fills empty bilingual languages with their defaults and shows both icons on the main view's
    // bilingual button.
    void UpdateBilingualIconsMainScreen();
    // The direction mode last played, kept across launches.
    static constexpr const char* kBilingualModeKey = "BL_gameMode";
    // The two languages of the last bilingual round started: the clue's and the answer's.
    static constexpr const char* kBilingualClueKey = "BL_Lang_A";
    static constexpr const char* kBilingualPuzzleKey = "BL_Lang_B";
    // The categories button: asks the screen flow for the category list.
    void OnChooseCategory();
    // The link manager that shares puzzles; none until the scene connects one.
    void SetPuzzleSharer(session::PuzzleSharer* sharer) { _puzzleSharer = sharer; }
    // The link-puzzle record of a share: compact JSON, keys in the record's order.
    static std::string LinkPuzzleRecord(const std::string& name, const std::string& puzzle,
                                        const std::string& clue);
    static constexpr const char* kLinkDefaultName = "Puzzle Enthusiast";
    static constexpr const char* kLinkDefaultMessage = "Can you solve this puzzle?";
    static constexpr int kExtraContentWins = 5;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    // The whole-game test fixture sets counters directly to reach a state quickly.
    friend class testing_support::GameFixture;

    // Wiring: one error line per part the scene did not give.
    void CheckParts() const;

    // Start-up.
    platform::Sequence LanguageSequence();
    void SetStartingLanguage(const std::string& code);
    platform::Sequence TimedStart();
    void OpenStartUpArrivals();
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
    // Books a won round the moment its last letter is found: the win, the meter and, when the
    // chest screen follows, its score and coins; then saves. The walk and the screens after it
    // only show what was booked.
    void BookWin();
    // The supply the current round came from (nullptr for a custom or category round).
    WordPuzzles::PuzzleManager* SupplyOfCurrentRound() const;
    // The texts of a round that has just begun on the game view.
    void ShowRoundTexts();
    // The round's puzzle text, for the analytics events that carry it ("" without a round).
    std::string RoundPuzzleText() const;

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
    // The hint tab nudges a round in play after its first guess and before its word is solved.
    bool HintNudgeWanted() const;
    // After each tap: brings a waiting introduction in, or tucks the tab away once solved.
    void UpdateHintNudge();
    void TuckHintTab();

    // Victory and the chest screen.
    void UpdateChestChecks();
    void UpdateChestChecks(int shown);
    // Counts the shown coins up by `amount` over `time` s; the coins themselves were booked.
    void CountBookedCoins(int amount, float time);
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
    // Hands the new total to the board "TopScores": the game service's and our online board.
    void ReportScore(int total);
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
    platform::Sequence OpenChestSequence(int coinsFrom, int coinsTo);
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

    // The timed sequences of the end of a round, one of each kind at a time: starting one stops
    // the one it replaces, so that the steps of an old one never land on the new one's scenery.
    enum class Run {
        Defeat,
        Revive,
        NewGame,
        RoundClear,
        ChestScreen,
        LeaveChestScreen,
        OpenChest
    };
    void StartRun(Run kind, platform::Sequence sequence);
    void StopRun(Run kind);
    static constexpr int kRunKinds = 7;
    platform::RoutineHandle _runs[kRunKinds];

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
    // Writes the sound switches at once, the game's counters with them.
    void KeepSwitches();

    // Game modes and shared puzzles.
    bool StartLinkGame(const std::string& json);
    void SetClueTitles();
    void SetBilingualClueTitles();
    // The configured code for `code` (any letter case), or "" when no bilingual language has it.
    std::string BilingualCode(const std::string& code) const;
    // The pair last started, into an empty supply; nothing (logged) when it cannot be played.
    void RestoreBilingualPair(WordPuzzles::PuzzleManager_Bilingual& supply) const;
    void UpdateExtraConentButton();

    // Persistence: one table of stored keys serves both.
    struct StoredField;
    static const std::vector<StoredField>& StoredFields();
    void Load();
    void Save();
    // What the player earned, at once: the counters every time, the used and solved lists only
    // when they changed (without them when withLists is false), all in one transaction. Between
    // pauses a supply writes only its puzzles played since (compact false).
    void SaveProgress(bool withLists = true, bool compact = false);
    // The round in play, under a key of its own, so that a round left half-way comes back at
    // the next launch as it was.
    void StoreRoundInProgress();
    void ForgetRoundInProgress();
    // True when the stored round was put back as the current round.
    bool RestoreRoundInProgress();
    // The build's version under "LastVersion", so that a later launch can tell an update.
    void StoreLastVersion();

    // Remote settings.
    void InitRemotesettings();
    void HandleRemoteSettings(bool wasUpdatedFromServer, bool settingsChanged, int serverResponse);
    void SetSudokuButton();

    // --- The scene's parts, the sounds and the numbers ----------------------------------------
    session::SessionParts _parts;
    // Short names for the parts, as the sources use them.
    const session::MainViewParts& _view = _parts.mainView;
    const session::GameViewParts& _game = _parts.gameView;
    const session::HintTabParts& _hint = _parts.hintTab;
    const session::RoundClearParts& _roundClear = _parts.roundClear;
    const session::ChestScreenParts& _chest = _parts.chest;
    const session::DefeatScreenParts& _defeat = _parts.defeat;
    const session::ShopScreenParts& _shop = _parts.shop;
    const session::PresentationParts& _look = _parts.presentation;
    const session::ExtraContentParts& _extra = _parts.extraContent;
    const session::BilingualButtonParts& _blButton = _parts.bilingualButton;
    session::SoundSets _sounds;
    session::Tunables _tunables;
    bool DEBUG = false;  // hints, revives, chest openings and ad coins become free

    // --- Session state ------------------------------------------------------------------------
    int _coins = 0;
    int _displayCoins = 0;
    int _chestChecksAmount = 0;
    int _revivedTimes = 0;
    int _tries = 0;
    int _gameRuns = 0;
    int _gamesPlayed = 0;
    int _customGamesPlayed = 0;
    int _categoryGamesPlayed = 0;
    int _chestsOpened = 0;
    int _score = 0;
    int BL_GamesPlayed = 0;
    int _gamesWonNormal = 0;
    int _gamesWonCustom = 0;
    int _gamesWonCategory = 0;
    int _gamesWonBilingual = 0;
    std::optional<std::vector<WordPuzzles::FoundPuzzle>> _foundPuzzles;
    WordPuzzles::Level* _currentLevel = nullptr;
    // Presentation choices.
    int _filterType = 1;
    std::string _currentBackground = "sky";
    bool _filterChanged = false;
    bool _bgChanged = false;
    int UITheme_ = 1;
    bool _uiThemeChanged = false;
    // The player picked the theme in the settings: the remote settings leave it alone.
    bool _themeChosen = false;
    bool _canSetThemeInitial = false;
    bool remoteSettingsUpdated = false;
    bool _sudokuActive = true;
    bool _ratingAskedThisRun = false;
    // The hint tab's cadence: the label slides in on every third show.
    int bShowButtonHint = 3;
    bool _hintNudgeWaiting = false;
    platform::RoutineHandle _hintBlink;
    // Start-up, links and notifications.
    bool _openIncomingLinkGames = false;
    bool _holdStartUpArrivals = false;
    bool _startUpArrivalsDue = false;
    std::string _sentLinkGame;
    session::PuzzleSharer* _puzzleSharer = nullptr;
    std::string _notificationOpened;
    // The daily gift's and the come-back reminder's timer and notification names.
    static inline const std::string _nameDailyGift = "dailygift";
    static inline const std::string _nameDailyGiftComeBack = "dailygiftNotOpened";
    bool _hasSetOneComebackNot = false;
    // Progress kept safe: the first round of a launch may be the one left half-way; the solved
    // list is written when it changed; the chest screen shows what the win booked.
    bool _restoreRoundAtStart = false;
    bool _restoringRound = false;
    bool _foundPuzzlesChanged = false;
    bool _chestScreenNext = false;
    bool _chestScreenPerfect = false;
    bool _chestScreenSettled = false;
    int _bookedChestScore = 0;
    int _bookedChestCoins = 0;
    int _coinsToCount = 0;           // booked coins the counter has still to count up
    std::string _saveProblemLogged;  // the last save problem logged, so that it is logged once
    // Solved entries changed since the whole list was last written: between pauses only these
    // are written (under "_foundPuzzlesRecent"), the whole list at a pause or quit.
    std::vector<size_t> _foundRecent;
    bool _foundBehind = false;
    void NoteFoundChanged(size_t index);
    void LoadRecentFoundPuzzles();
    // Tells the player once per run, on the main view's card, that progress cannot be saved
    // (the store's or the data folder's reason); nothing when saving works.
    void ShowSaveProblem();
    bool _saveProblemShown = false;
};
