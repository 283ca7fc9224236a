// Rounds: starting a normal round, the tap loop with its tries, and the hand-over to victory and
// defeat.
#include "platform/core/Log.h"
#include "platform/events/GameEvents.h"
#include "platform/scene/Engine.h"
#include "platform/scene/PaperFilter.h"
#include "platform/services/LocalizationTable.h"
#include "platform/ui/Label.h"
#include "puzzles/LetterDisplayComponent.h"
#include "puzzles/Level.h"
#include "puzzles/PuzzleManager.h"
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
    SetCategoryText(_currentLevel->Puzzle().Clue);
    SetCurrentLevelText(_gamesWonNormal);
    const std::string title = services().Localization().Get("Game.Clue") + ":";
    _game._categoryTextUI_Title->SetText(title);
    _defeat._categoryTextUI_defeat_Title->SetText(title);
    _gamesPlayed += 1;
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
    // Taps reach the round whatever the state; the reports below decide whether they count.
    if (_currentLevel) _currentLevel->OnTap(key);
    UpdateHintNudge();
}

void GameController::WrongLetterSelected(const std::string& /*errorstring*/) {
    if (GameState != GameStates::Game) return;
    _tries += 1;
    PlaySet(_sounds._gameWrongLetter);
    SetDummyPartsActive(_tries);
    if (_tries >= _tunables._maxTries) Defeat();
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
    StartCoroutine(VictoryActions());
    if (_chestChecksAmount >= 3) engine().Events().Send("VICTORY");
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
    engine().Events().Send("DEFEAT");
    // A loss soon after a revive: the revive's remaining steps would hide the new grave.
    StopRun(Run::Revive);
    StartRun(Run::Defeat, DefeatSequence());
}

void GameController::PlaySet(const ZYR::AudioController::ClipList& clips) {
    if (!clips.empty() && ZYR::AudioController::Exists())
        ZYR::AudioController::Instance()->PlaySFX(clips, 0.85f, 1.15f);
}
