// The end of a lost round: the defeat scenery, the choice between a revive paid by a rewarded
// advertisement and a new game, and both ways out.
#include "platform/events/GameEvents.h"
#include "platform/scene/Engine.h"
#include "platform/scene/PaperFilter.h"
#include "platform/scene/SceneObject.h"
#include "puzzles/LetterDisplayComponent.h"
#include "puzzles/Level.h"
#include "services/AdsController.h"
#include "services/AnalyticsController.h"
#include "session/GameController.h"
#include "session/StickManAnimatorController.h"

platform::Sequence GameController::DefeatSequence() {
    ZYR::AnalyticsController::CustomEvent("Defeat", RoundPuzzleText());
    TweenMoodColour(_look._cameraFilter_Color_Defeat, 0.5f);
    SetActive(_defeat._defeatEnvironment, true);
    co_await platform::Wait(2.0);
    // The game view's clue goes; the defeat screen keeps it.
    SetCategoryText("");
    engine().Events().Send("defeat");
    PlaySet(_sounds._defeatStart);
    SetActive(_game._gameHangMan_pivot_vfx, true);
    co_await platform::Wait(0.5);
    PlaySet(_sounds._gameHangmanPopup);
    MoveHeight(_game._gameHangMan_pivot, _hangmanYDown, 1.0f, platform::Ease::OutExpo);
    co_await platform::Wait(0.5);
    SetActive(_defeat._defeatGraveVFX, true);
    PlaySet(_sounds._defeatGravePopup);
    co_await platform::Wait(0.5);
    SetActive(_defeat._defeatGrave, true);
    MoveHeight(_defeat._defeatGrave, kGraveShownY, 2.0f, platform::Ease::OutExpo);
    co_await platform::Wait(0.5);
    SetActive(_defeat._defeatEnv_VFX, true);
    co_await platform::Wait(0.5);
}

void GameController::ShowReviveButton() {
    const bool adReady = ZYR::AdsController::IsRewardedAdLoaded("");
    if ((adReady || DEBUG) && _revivedTimes < _tunables._maxReviveTimes) {
        SetActive(_defeat._defeatContinueContainer, true);
        SetActive(_defeat._defeatNextGameContainer, false);
        _defeat._puzzleGrid_defeat->gameObject().SetActive(false);
        return;
    }
    ShowDefeatAnswer();
}

void GameController::ShowDefeatAnswer() {
    _defeat._defeatAnimaedGuy->SetDeath(true);
    SetActive(_defeat._defeatContinueContainer, false);
    SetActive(_defeat._defeatNextGameContainer, true);
    if (GameType == GameTypes::Game_Category) {
        _defeat._puzzleGrid_defeat->gameObject().SetActive(false);
        SendClearedEvent();
        return;
    }
    // No way back: the defeat grid shows the answer.
    WordPuzzles::LetterDisplayComponent& answer = *_defeat._puzzleGrid_defeat;
    answer.gameObject().SetActive(true);
    answer.SetupFromCopy(*_game._puzzleGrid);
    answer.OnShowTimed();
    answer.DefeatTimed();
}

void GameController::OnRevive() {
    if (DEBUG) {
        StartRevive();
        return;
    }
    ZYR::AnalyticsController::CustomEvent("Revive", RoundPuzzleText());
    // A skipped video leaves the defeat screen as it was, with its next-game choice.
    OfferRewardedAd(kReviveOffer, "revive", [this] { StartRevive(); });
}

void GameController::StartRevive() {
    ZYR::AnalyticsController::CustomEvent("OnRevive", std::to_string(_gamesPlayed));
    _tries = 0;
    SetDummyPartsActive(0);
    Tweens().Kill(_look._cameraFilter);
    _look._cameraFilter->backgroundColor = _look._cameraFilter_Color_Default;
    SetGameState(GameStates::Game);
    _revivedTimes += 1;
    ZYR::StickManAnimatorController& guy = *_defeat._defeatAnimaedGuy;
    guy.gameObject().SetActive(true);
    guy.SetPain(false);
    guy.SetDeath(false);
    Revived.Invoke();
    // The revive takes the defeat's place: the rest of the defeat scenery must not rise after it.
    StopRun(Run::Defeat);
    StartRun(Run::Revive, ReviveSequence());
}

platform::Sequence GameController::ReviveSequence() {
    co_await platform::Wait(3.25);
    PlayParticles(_defeat._defeatGraveVFX);
    MoveHeight(_defeat._defeatGrave, kGraveHiddenY, 1.0f, platform::Ease::OutExpo);
    co_await platform::Wait(0.5);
    PlayParticles(_game._gameHangMan_pivot_vfx);
    PlaySet(_sounds._gameHangmanPopup);
    co_await platform::Wait(0.25);
    MoveHeight(_game._gameHangMan_pivot, _hangmanYUp, 1.0f, platform::Ease::OutBounce);
    co_await platform::Wait(0.5);
    _defeat._defeatAnimaedGuy->gameObject().SetActive(false);
    co_await platform::Wait(0.25);
    // The same puzzle goes on: its clue comes back to the game view.
    if (_currentLevel) SetCategoryText(_currentLevel->Puzzle().Clue);
    SetActive(_defeat._defeatEnv_VFX, false);
    co_await platform::Wait(1.5);
    ClearDefeatScenery();
    EnableShopButton(true);
}

void GameController::ReviveNewGame() {
    SetCategoryText("");
    SetDummyPartsActive(0);
    // The new game takes the defeat's place: the rest of the defeat scenery (the grave rising,
    // the mist) must not come up under the next round.
    StopRun(Run::Defeat);
    StopRun(Run::Revive);
    StartRun(Run::NewGame, ReviveNewGameSequence());
}

platform::Sequence GameController::ReviveNewGameSequence() {
    PlayParticles(_defeat._defeatGraveVFX);
    MoveHeight(_defeat._defeatGrave, kGraveHiddenY, 0.25f, platform::Ease::OutExpo);
    co_await platform::Wait(0.25);
    PlaySet(_sounds._gameHangmanPopup);
    PlayParticles(_game._gameHangMan_pivot_vfx);
    co_await platform::Wait(0.25);
    MoveHeight(_game._gameHangMan_pivot, _hangmanYUp, 1.0f, platform::Ease::OutBounce);
    co_await platform::Wait(0.5);
    SetActive(_defeat._defeatEnv_VFX, false);
    co_await platform::Wait(1.5);
    ClearDefeatScenery();
    StartNextRound();
    SendClearedEvent();
}

void GameController::ClearDefeatScenery() {
    SetActive(_game._gameHangMan_pivot_vfx, false);
    SetActive(_defeat._defeatGraveVFX, false);
    SetActive(_defeat._defeatGrave, false);
    SetActive(_defeat._defeatEnvironment, false);
}
