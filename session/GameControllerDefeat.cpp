// The end of a lost round: the defeat scenery, the choice between a revive paid by a rewarded
// advertisement and a new game, and both ways out.
#include "platform/events/GameEvents.h"
#include "platform/scene/Engine.h"
#include "platform/scene/PaperFilter.h"
#include "platform/scene/SceneObject.h"
#include "puzzles/LetterDisplayComponent.h"
#include "puzzles/Level.h"
#include "services/AdsController.h"
#include "session/GameController.h"
#include "session/StickManAnimatorController.h"

platform::Sequence GameController::DefeatSequence() {
    TweenMoodColour(_cameraFilter_Color_Defeat, 0.5f);
    SetActive(_defeatEnvironment, true);
    co_await platform::Wait(2.0);
    // The game view's clue goes; the defeat screen keeps it.
    SetCategoryText("");
    engine().Events().Send("defeat");
    PlaySet(_defeatStart);
    SetActive(_gameHangMan_pivot_vfx, true);
    co_await platform::Wait(0.5);
    PlaySet(_gameHangmanPopup);
    MoveHeight(_gameHangMan_pivot, _hangmanYDown, 1.0f, platform::Ease::OutExpo);
    co_await platform::Wait(0.5);
    SetActive(_defeatGraveVFX, true);
    PlaySet(_defeatGravePopup);
    co_await platform::Wait(0.5);
    SetActive(_defeatGrave, true);
    MoveHeight(_defeatGrave, kGraveShownY, 2.0f, platform::Ease::OutExpo);
    co_await platform::Wait(0.5);
    SetActive(_defeatEnv_VFX, true);
    co_await platform::Wait(0.5);
}

void GameController::ShowReviveButton() {
    const bool adReady = ZYR::AdsController::IsRewardedAdLoaded("");
    if ((adReady || DEBUG) && _revivedTimes < _maxReviveTimes) {
        SetActive(_defeatContinueContainer, true);
        SetActive(_defeatNextGameContainer, false);
        if (_puzzleGrid_defeat) _puzzleGrid_defeat->gameObject().SetActive(false);
        return;
    }
    if (_defeatAnimaedGuy) _defeatAnimaedGuy->SetDeath(true);
    SetActive(_defeatContinueContainer, false);
    SetActive(_defeatNextGameContainer, true);
    if (GameType == GameTypes::Game_Category) {
        if (_puzzleGrid_defeat) _puzzleGrid_defeat->gameObject().SetActive(false);
        SendClearedEvent();
        return;
    }
    // No way back: the defeat grid shows the answer.
    if (_puzzleGrid_defeat) {
        _puzzleGrid_defeat->gameObject().SetActive(true);
        if (_puzzleGrid) _puzzleGrid_defeat->SetupFromCopy(*_puzzleGrid);
        _puzzleGrid_defeat->OnShowTimed();
        _puzzleGrid_defeat->DefeatTimed();
    }
}

void GameController::OnRevive() {
    if (DEBUG) {
        StartRevive();
        return;
    }
    // A skipped video leaves the defeat screen as it was, with its next-game choice.
    OfferRewardedAd(kReviveOffer, "revive", [this] { StartRevive(); });
}

void GameController::StartRevive() {
    _tries = 0;
    SetDummyPartsActive(0);
    if (_cameraFilter) {
        Tweens().Kill(_cameraFilter);
        _cameraFilter->backgroundColor = _cameraFilter_Color_Default;
    }
    SetGameState(GameStates::Game);
    _revivedTimes += 1;
    if (_defeatAnimaedGuy) {
        _defeatAnimaedGuy->gameObject().SetActive(true);
        _defeatAnimaedGuy->SetPain(false);
        _defeatAnimaedGuy->SetDeath(false);
    }
    Revived.Invoke();
    StartCoroutine(ReviveSequence());
}

platform::Sequence GameController::ReviveSequence() {
    co_await platform::Wait(3.25);
    PlayParticles(_defeatGraveVFX);
    MoveHeight(_defeatGrave, kGraveHiddenY, 1.0f, platform::Ease::OutExpo);
    co_await platform::Wait(0.5);
    PlayParticles(_gameHangMan_pivot_vfx);
    PlaySet(_gameHangmanPopup);
    co_await platform::Wait(0.25);
    MoveHeight(_gameHangMan_pivot, _hangmanYUp, 1.0f, platform::Ease::OutBounce);
    co_await platform::Wait(0.5);
    if (_defeatAnimaedGuy) _defeatAnimaedGuy->gameObject().SetActive(false);
    co_await platform::Wait(0.25);
    // The same puzzle goes on: its clue comes back to the game view.
    if (_currentLevel) SetCategoryText(_currentLevel->Puzzle().Clue);
    SetActive(_defeatEnv_VFX, false);
    co_await platform::Wait(1.5);
    ClearDefeatScenery();
    EnableShopButton(true);
}

void GameController::ReviveNewGame() {
    SetCategoryText("");
    SetDummyPartsActive(0);
    StartCoroutine(ReviveNewGameSequence());
}

platform::Sequence GameController::ReviveNewGameSequence() {
    PlayParticles(_defeatGraveVFX);
    MoveHeight(_defeatGrave, kGraveHiddenY, 0.25f, platform::Ease::OutExpo);
    co_await platform::Wait(0.25);
    PlaySet(_gameHangmanPopup);
    PlayParticles(_gameHangMan_pivot_vfx);
    co_await platform::Wait(0.25);
    MoveHeight(_gameHangMan_pivot, _hangmanYUp, 1.0f, platform::Ease::OutBounce);
    co_await platform::Wait(0.5);
    SetActive(_defeatEnv_VFX, false);
    co_await platform::Wait(1.5);
    ClearDefeatScenery();
    StartNextRound();
    SendClearedEvent();
}

void GameController::ClearDefeatScenery() {
    SetActive(_gameHangMan_pivot_vfx, false);
    SetActive(_defeatGraveVFX, false);
    SetActive(_defeatGrave, false);
    SetActive(_defeatEnvironment, false);
}
