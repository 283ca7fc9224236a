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
    _currentLevel = _levelsPuzzleManager ? _levelsPuzzleManager->StartLevel() : nullptr;
    if (!_currentLevel && _generalPuzzleManager)
        _currentLevel = _generalPuzzleManager->StartLevel();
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
    if (_categoryTextUI_Title) _categoryTextUI_Title->SetText(title);
    if (_categoryTextUI_defeat_Title) _categoryTextUI_defeat_Title->SetText(title);
    _gamesPlayed += 1;
}

void GameController::ResetLevel() {
    _tries = 0;
    SetDummyPartsActive(0);
    if (_currentLevel) _currentLevel->ResetLevelRevive();
    TweenMoodColour(_cameraFilter_Color_Default, 0.5f);
    _revivedTimes = 0;
}

void GameController::TweenMoodColour(platform::Color to, float seconds) {
    if (!_cameraFilter) return;
    platform::PaperFilter* filter = _cameraFilter;
    Tweens().Kill(filter);
    Tweens().To<platform::Color>(
        filter, [filter] { return filter->backgroundColor; },
        [filter](const platform::Color& c) { filter->backgroundColor = c; }, to, seconds,
        platform::Color::Lerp);
}

void GameController::SetDummyPartsActive(int parts) {
    if (_dummyController) _dummyController->ShowPieces(parts);
    if (_partsRemainingText)
        _partsRemainingText->SetText(std::to_string(parts) + "/" + std::to_string(_maxTries));
}

void GameController::OnTap(WordPuzzles::LetterComponent& key) {
    // Taps reach the round whatever the state; the reports below decide whether they count.
    if (_currentLevel) _currentLevel->OnTap(key);
}

void GameController::WrongLetterSelected(const std::string& /*errorstring*/) {
    if (GameState != GameStates::Game) return;
    _tries += 1;
    PlaySet(_gameWrongLetter);
    SetDummyPartsActive(_tries);
    if (_tries >= _maxTries) Defeat();
}

void GameController::CorrectLetterSelected(const std::string& /*tempstring*/) {
    if (GameState != GameStates::Game) return;
    PlaySet(_gameFindLetter);
    engine().Events().Send("LETTER_RIGHT");
}

void GameController::FoundAllLetters() {
    if (GameState != GameStates::Game) return;
    PlaySet(_gameFindLetter);
    EnableShopButton(false);
    StartCoroutine(VictoryActions());
    if (_chestChecksAmount >= 3) engine().Events().Send("VICTORY");
}

platform::Sequence GameController::VictoryActions() {
    SetGameState(GameStates::Victory);
    co_await platform::Wait(0.75);
    co_await platform::Wait(_puzzleGrid ? _puzzleGrid->Victory() : 0.0f);
    co_await platform::Wait(1.0);
    Victory();
}

void GameController::Defeat() {
    EnableShopButton(false);
    SetGameState(GameStates::Defeat);
    engine().Events().Send("DEFEAT");
    StartCoroutine(DefeatSequence());
}

void GameController::PlaySet(const ZYR::AudioController::ClipList& clips) {
    if (!clips.empty() && ZYR::AudioController::Exists())
        ZYR::AudioController::Instance()->PlaySFX(clips, 0.85f, 1.15f);
}
