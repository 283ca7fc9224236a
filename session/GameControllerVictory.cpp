// The end of a won round: booking the win, the round-clear overlay between rounds, the chest
// screen with its score and coins, and the way back to the next round.
#include "framework/CountdownComponent.h"
#include "platform/core/Log.h"
#include "platform/events/GameEvents.h"
#include "platform/scene/Engine.h"
#include "platform/scene/PaperFilter.h"
#include "platform/scene/ParticleEffect.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TransformTweens.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/Toggle.h"
#include "puzzles/LetterDisplayComponent.h"
#include "puzzles/Level.h"
#include "session/FillTween.h"
#include "session/GameController.h"

namespace {

// Equal texts in any letter case (lengths first, as the cheap test).
bool SameTextIgnoringCase(const std::string& a, const std::string& b) {
    return platform::text::Length(a) == platform::text::Length(b) &&
           platform::text::ToLower(a) == platform::text::ToLower(b);
}

void FadeOverlay(platform::TweenManager& tweens, platform::OpacityGroup* overlay, float to,
                 float seconds) {
    tweens.Kill(overlay);
    tweens.ToFloat(
        overlay, [overlay] { return overlay->alpha; },
        [overlay](const float& a) { overlay->alpha = a; }, to, seconds);
}

}  // namespace

void GameController::Victory() {
    AddVictoryStats();
    UpdateChestChecks();
    if (GameType == GameTypes::Game_Custom || GameType == GameTypes::Game_Category ||
        _chestChecksAmount > 2) {
        ShowChestScreen();
    } else {
        // Three wins in a row tick the meter and move straight on under a short overlay.
        PrepareRoundClear();
        StartCoroutine(ShowRoundClear());
        StartNextRound();
    }
    _chestChecksAmount += 1;
}

void GameController::StartNextRound() {
    // Custom and category games start nothing here: their own screens choose what follows.
    if (GameType == GameTypes::Game_Custom || GameType == GameTypes::Game_Category) return;
    if (GameType == GameTypes::Game_Bilingual) {
        // The bilingual supply is not part of this build yet; a normal round follows instead.
        platform::Log::Warning("Bilingual play is not available; starting a normal round.");
    }
    StartNewLevel();
}

void GameController::AddVictoryStats() {
    switch (GameType) {
        case GameTypes::Game_Category:
            _gamesWonCategory += 1;
            break;
        case GameTypes::Game_Bilingual:
            _gamesWonBilingual += 1;
            break;
        case GameTypes::Game_Custom:
            _gamesWonCustom += 1;
            break;
        case GameTypes::Game_Normal:
            _gamesWonNormal += 1;
            break;
    }
    if (_currentLevel) AddFoundPuzzle(_currentLevel->Puzzle(), _currentLevel->Record());
    SetCategoryText("");
}

void GameController::AddFoundPuzzle(const WordPuzzles::PuzzleElement& p, const void* record) {
    if (!_foundPuzzles) _foundPuzzles.emplace();
    // The very same record solved again counts up its entry; an equal puzzle from another
    // supply or an earlier session gets an entry of its own. The texts are compared too, so a
    // record reloaded at a reused address is not taken for the old one.
    for (auto& found : *_foundPuzzles) {
        if (record && found.Record == record &&
            WordPuzzles::PuzzleElement::Equal(found.Puzzle, p)) {
            found.TimesSolved += 1;
            return;
        }
    }
    _foundPuzzles->emplace_back(p, record);
}

const WordPuzzles::FoundPuzzle* GameController::GetFoundPuzzle(
    const WordPuzzles::PuzzleElement& p) {
    if (!_foundPuzzles) _foundPuzzles.emplace();
    for (const auto& found : *_foundPuzzles) {
        if (SameTextIgnoringCase(found.Puzzle.Puzzle, p.Puzzle) &&
            SameTextIgnoringCase(found.Puzzle.Clue, p.Clue))
            return &found;
    }
    return nullptr;
}

void GameController::UpdateChestChecks() {
    for (size_t i = 0; i < _chestChecks.size(); ++i) {
        if (_chestChecks[i]) _chestChecks[i]->SetIsOn(static_cast<int>(i) < _chestChecksAmount);
    }
}

void GameController::PrepareRoundClear() {
    if (_puzzleKeyBoardCountDown) _puzzleKeyBoardCountDown->StartCountdown();
    if (_puzzleGrid) _puzzleGrid->OnShow();
    OnShowGameUI();
}

platform::Sequence GameController::ShowRoundClear() {
    platform::OpacityGroup* overlay = _roundClearCanvasImage;
    for (auto* check : _roundClearChestChecks) {
        if (check) check->SetIsOn(false);
    }
    if (overlay) {
        FadeOverlay(Tweens(), overlay, 1, 0.1f);
        overlay->blocksRaycasts = true;
    }
    co_await platform::Wait(0.5);
    for (size_t i = 0; i < _roundClearChestChecks.size(); ++i) {
        // The meter was raised when the win was booked, so the newest mark lights up here.
        const bool on = static_cast<int>(i) < _chestChecksAmount;
        if (_roundClearChestChecks[i]) _roundClearChestChecks[i]->SetIsOn(on);
        if (on) PlaySet(_victoryAddChestCheck);
        co_await platform::Wait(0.25);
    }
    co_await platform::Wait(1.0);
    if (overlay) {
        FadeOverlay(Tweens(), overlay, 0, 0.5f);
        overlay->blocksRaycasts = false;
    }
}

bool GameController::RoundIsPerfect() const {
    return _currentLevel && _currentLevel->WrongTaps() == 0;
}

void GameController::ShowChestScreen() {
    const bool perfect = RoundIsPerfect();
    const int score = _scoreWin + (perfect ? _scorePerfectBonus : 0);
    AddScore(score);
    if (_rewardScoreText) _rewardScoreText->SetText("+" + std::to_string(score));
    // The coins shown are the fixed pay of a chest screen, as the sequence below pays them.
    if (_rewardCoinsText) _rewardCoinsText->SetText(perfect ? "+20" : "+10");
    SetActive(_freeChest, _chestsOpened < _startingFreeChests);
    SetActive(_perfectImage, false);
    TweenMoodColour(_cameraFilter_Color_Victory, 0.25f);
    engine().Events().Send("victory");
    SetActive(_victoryEnvironment, true);
    if (_chestFillParent) _chestFillParent->fillAmount = 0;
    if (_chestFillButtonOpen) _chestFillButtonOpen->fillAmount = 0;
    SetActive(_victoryChest_Open, false);
    if (_chestChecksAmount > 2) engine().Events().Send("VICTORY_BEG");
    StartCoroutine(ChestScreenSequence(perfect));
}

platform::Sequence GameController::ChestScreenSequence(bool perfect) {
    platform::Vec2 perfectScale{1, 1};
    if (perfect && _perfectImage) {
        perfectScale = _perfectImage->transform().localScale;
        _perfectImage->transform().localScale = {0, 0};
    }
    SetActive(_gameHangMan_pivot_vfx, true);
    PlaySet(_victoryStart);
    co_await platform::Wait(0.5);
    MoveHeight(_gameHangMan_pivot, _hangmanYDown, 1.0f, platform::Ease::OutExpo);
    co_await platform::Wait(0.5);
    SetActive(_victoryChest_pivot_vfx, true);
    co_await platform::Wait(0.5);
    PlaySet(_victoryChestPopup);
    SetActive(_victoryChest_Closed, true);
    SetActive(_victoryChest_pivot, true);
    MoveHeight(_victoryChest_pivot, kChestShownY, 1.0f, platform::Ease::OutBounce);
    co_await platform::Wait(0.5);
    SetActive(_victoryStarsVFX, true);
    PlayParticles(_victoryStarsVFX);
    co_await platform::Wait(0.5);
    SetActive(_victoryConfetiVFX, true);
    co_await platform::Wait(0.5);
    session::TweenFill(Tweens(), _chestFillParent, 0, 1, 0.25f);
    co_await platform::Wait(0.45);
    UpdateChestChecks();
    PlaySet(_victoryAddChestCheck);
    AddCoins(_gameRewardAmount, 1.0f);
    co_await platform::Wait(0.45);
    ChestCheckOpen();
    if (perfect) {
        if (_perfectImage) {
            _perfectImage->SetActive(true);
            platform::ScaleTo(Tweens(), _perfectImage->transform(), perfectScale, 0.5f)
                ->SetEase(platform::Ease::OutBounce);
        }
        co_await platform::Wait(0.4);
        PlaySet(_gamePerfectCoins);
        AddCoins(10, 1.0f);
    }
    if (_chestChecksAmount >= 3) _chestChecksAmount = 0;
}

void GameController::AddScore(int score) {
    _score += score;
    EarnScore.Invoke();
}

void GameController::OnNextLevel() {
    VictoryToNextLevel();
}

void GameController::VictoryToNextLevel() {
    // Leaving before the chest screen has finished: its meter reset has not run yet.
    if (_chestChecksAmount > 2) _chestChecksAmount = 2;
    SetCategoryText("");
    SetDummyPartsActive(0);
    SetActive(_victoryChest_Open, false);
    SetActive(_victoryChest_Closed, true);
    StartCoroutine(LeaveChestScreenSequence());
}

platform::Sequence GameController::LeaveChestScreenSequence() {
    SetActive(_victoryStarsVFX, false);
    SetActive(_victoryConfetiVFX, false);
    co_await platform::Wait(0.5);
    PlaySet(_victoryChestPopup);
    SetActive(_victoryChest_pivot_vfx, true);
    PlayParticles(_victoryChest_pivot_vfx);
    co_await platform::Wait(0.25);
    MoveHeight(_victoryChest_pivot, kChestHiddenY, 1.0f, platform::Ease::OutExpo);
    co_await platform::Wait(0.25);
    TweenMoodColour(_cameraFilter_Color_Default, 0.25f);
    SetActive(_gameHangMan_pivot_vfx, true);
    PlayParticles(_gameHangMan_pivot_vfx);
    co_await platform::Wait(0.25);
    PlaySet(_gameHangmanPopup);
    MoveHeight(_gameHangMan_pivot, _hangmanYUp, 1.0f, platform::Ease::OutExpo);
    co_await platform::Wait(1.25);
    SetActive(_victoryChest_pivot, false);
    SetActive(_victoryEnvironment, false);
    StartNextRound();
    SendClearedEvent();
}

void GameController::SendClearedEvent() {
    switch (GameType) {
        case GameTypes::Game_Custom:
            engine().Events().Send("victorycleared_custom");
            break;
        case GameTypes::Game_Category:
            engine().Events().Send("victorycleared_category");
            break;
        default:
            engine().Events().Send("victorycleared");
            break;
    }
}

void GameController::SetActive(platform::SceneObject* o, bool active) {
    if (o) o->SetActive(active);
}

void GameController::PlayParticles(platform::SceneObject* o) {
    if (!o) return;
    if (auto* particles = o->GetComponent<platform::ParticleEffect>()) particles->Burst();
}

void GameController::MoveHeight(platform::SceneObject* o, float height, float seconds,
                                platform::Ease ease) {
    if (!o) return;
    platform::MoveLocalY(Tweens(), o->transform(), height * _sceneUnitsPerWorldUnit, seconds)
        ->SetEase(ease);
}
