// Rounds: starting a normal round, the tap loop with its tries, and the hand-over to victory and
// defeat.
#include "platform/core/Log.h"
#include "platform/core/Saturate.h"
#include "platform/events/GameEvents.h"
#include "platform/scene/Engine.h"
#include "platform/scene/PaperFilter.h"
#include "platform/services/LocalizationTable.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Label.h"
#include "puzzles/LetterDisplayComponent.h"
#include "puzzles/Level.h"
#include "puzzles/PuzzleManager.h"
#include "services/AnalyticsController.h"
#include "session/GameController.h"
#include "session/StickmanController.h"

void GameController::SetGameState(GameStates state) {
    GameState = state;
}

void GameController::StartNewLevel() {
    EnableShopButton(true);
    GameType = GameTypes::Game_Normal;
    SetGameState(GameStates::Game);
    // Counts the rounds started before this one.
    MaxWords = _gamesPlayed >= 21 ? 3 : 99;
    ResetLevel();
    // The first round of a launch may be the one the player left half-way: it comes back as it
    // was, and it is not counted as a new round.
    const bool restore = _restoreRoundAtStart;
    _restoreRoundAtStart = false;
    if (restore && RestoreRoundInProgress()) {
        ShowRoundTexts();
        return;
    }
    _currentLevel = _game._levelsPuzzleManager->StartLevel();
    if (!_currentLevel) _currentLevel = _game._generalPuzzleManager->StartLevel();
    if (!_currentLevel) {
        // Both supplies are empty or broken: no round, no taps, and the clue says so.
        platform::Log::Error("Neither puzzle supply has a puzzle for '" + CurrentLanguageCode +
                             "'; no round can start.");
        SetGameState(GameStates::Main);
        SetCategoryText(services().Localization().Get("Game.NoPuzzles"));
        return;
    }
    ShowRoundTexts();
    // A prepared round nobody played is started again at the next launch and counted again: the
    // counter counts rounds started, as it always has. A restored round is not counted twice.
    _gamesPlayed = platform::SaturatingAdd(_gamesPlayed, 1);
    ZYR::AnalyticsController::CustomEvent("StartLevel", std::to_string(_gamesPlayed));
}

void GameController::ShowRoundTexts() {
    SetCategoryText(_currentLevel->Puzzle().Clue);
    SetCurrentLevelText(_gamesWonNormal);
    SetClueTitles();
}

WordPuzzles::PuzzleManager* GameController::SupplyOfCurrentRound() const {
    if (!_currentLevel || GameType != GameTypes::Game_Normal) return nullptr;
    for (WordPuzzles::PuzzleManager* supply :
         {_game._levelsPuzzleManager, _game._generalPuzzleManager}) {
        if (supply && supply->CurrentLevel.get() == _currentLevel) return supply;
    }
    return nullptr;
}

void GameController::ResetLevel() {
    _tries = 0;
    SetDummyPartsActive(0);
    if (_currentLevel) _currentLevel->ResetLevelRevive();
    TweenMoodColour(_look._cameraFilter_Color_Default, 0.5f);
    _revivedTimes = 0;
}

void GameController::TweenMoodColour(platform::Color to, float seconds) {
    platform::PaperFilter* filter = _look._cameraFilter;
    Tweens().Kill(filter);
    Tweens().To<platform::Color>(
        filter, [filter] { return filter->backgroundColor; },
        [filter](const platform::Color& c) { filter->backgroundColor = c; }, to, seconds,
        platform::Color::Lerp);
}

void GameController::SetDummyPartsActive(int parts) {
    _game._dummyController->ShowPieces(parts);
    _game._partsRemainingText->SetText(std::to_string(parts) + "/" +
                                       std::to_string(_tunables._maxTries));
}

void GameController::OnTap(WordPuzzles::LetterComponent& key) {
    // Taps reach the round whatever the state; the reports below decide whether they count (and
    // a won round takes none).
    if (!_currentLevel) return;
    const bool wasPlayed = _currentLevel->Played();
    _currentLevel->OnTap(key);
    UpdateHintNudge();
    if (_restoringRound || GameState != GameStates::Game || _currentLevel->Won()) return;
    if (WordPuzzles::PuzzleManager* supply = SupplyOfCurrentRound()) {
        // The round is kept at every letter; at its first the round counts as started on disk
        // too (the counters only: its puzzle's place in the used list is written when the round
        // ends, and until then the kept round holds it).
        auto batch = services().Preferences().BeginBatch();
        StoreRoundInProgress();
        if (!wasPlayed && _currentLevel->Played()) {
            supply->MarkPlayed();
            SaveProgress(false);
        }
        if (!batch.Commit()) return;  // SaveProblem says why; the next save tries again
    }
}

void GameController::WrongLetterSelected(const std::string& /*errorstring*/) {
    if (GameState != GameStates::Game) return;
    _tries = platform::SaturatingAdd(_tries, 1);
    PlaySet(_sounds._gameWrongLetter);
    SetDummyPartsActive(_tries);
    if (_tries >= _tunables._maxTries) {
        // The last parts join a moment after the losing miss.
        _game._dummyController->CompleteAfter(1.5f);
        Defeat();
    }
}

void GameController::CorrectLetterSelected(const std::string& /*tempstring*/) {
    if (GameState != GameStates::Game) return;
    PlaySet(_sounds._gameFindLetter);
    engine().Events().Send("LETTER_RIGHT");
}

void GameController::FoundAllLetters() {
    if (GameState != GameStates::Game) return;
    PlaySet(_sounds._gameFindLetter);
    EnableShopButton(false);
    const bool chestFull = _chestChecksAmount >= 3;
    // Booked and saved before the walk: a stop during it keeps the win.
    if (SupplyOfCurrentRound()) SupplyOfCurrentRound()->MarkPlayed();
    BookWin();
    StartCoroutine(VictoryActions());
    if (chestFull) engine().Events().Send("VICTORY");
}

platform::Sequence GameController::VictoryActions() {
    SetGameState(GameStates::Victory);
    co_await platform::Wait(0.75);
    co_await platform::Wait(_game._puzzleGrid->Victory());
    co_await platform::Wait(1.0);
    Victory();
}

void GameController::Defeat() {
    EnableShopButton(false);
    SetGameState(GameStates::Defeat);
    // The round is over: the next launch starts a new one.
    ForgetRoundInProgress();
    SaveProgress();
    engine().Events().Send("DEFEAT");
    // A loss soon after a revive: the revive's remaining steps would hide the new grave.
    StopRun(Run::Revive);
    StartRun(Run::Defeat, DefeatSequence());
}

void GameController::PlaySet(const ZYR::AudioController::ClipList& clips) {
    if (!clips.empty() && ZYR::AudioController::Exists())
        ZYR::AudioController::Instance()->PlaySFX(clips, 0.85f, 1.15f);
}
