// The end of a won round: booking the win, the round-clear overlay between rounds, the chest
// screen with its score and coins, and the way back to the next round.
#include "framework/profile/CountdownComponent.h"
#include "platform/core/Log.h"
#include "platform/core/Saturate.h"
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
#include "platform/ui/UiTweens.h"
#include "puzzles/LetterDisplayComponent.h"
#include "puzzles/Level.h"
#include "services/AnalyticsController.h"
#include "session/GameController.h"

namespace {

// Equal texts in any letter case (lengths first, as the cheap test).
bool SameTextIgnoringCase(const std::string& a, const std::string& b) {
    return platform::text::Length(a) == platform::text::Length(b) &&
           platform::text::ToLower(a) == platform::text::ToLower(b);
}

void FadeOverlay(platform::TweenManager& tweens, platform::OpacityGroup& overlay, float to,
                 float seconds) {
    tweens.Kill(&overlay);
    platform::FadeTo(tweens, overlay, to, seconds);
}

}  // namespace

void GameController::BookWin() {
    AddVictoryStats();
    UpdateExtraConentButton();
    // The screen that follows is chosen now, from the meter before this win ticks it.
    _chestScreenNext = GameType == GameTypes::Game_Custom || GameType == GameTypes::Game_Category ||
                       _chestChecksAmount > 2;
    if (_chestScreenNext) {
        // No more letters reach a won round, so the round is as perfect now as on the screen.
        _chestScreenPerfect = RoundIsPerfect();
        _bookedChestScore =
            _tunables._scoreWin + (_chestScreenPerfect ? _tunables._scorePerfectBonus : 0);
        _bookedChestCoins =
            _tunables._gameRewardAmount + (_chestScreenPerfect ? _tunables._perfectCoinsBonus : 0);
        AddScore(_bookedChestScore);
        const int before = _coins;
        _coins = platform::SaturatingAdd(_coins, _bookedChestCoins);
        _coinsToCount = _coins - before;
        UpdateHintPrice();
    }
    _chestChecksAmount = platform::SaturatingAdd(_chestChecksAmount, 1);
    ForgetRoundInProgress();
    SaveProgress();
}

void GameController::Victory() {
    SetCategoryText("");
    UpdateChestChecks(_chestChecksAmount - 1);  // the meter before this win's tick
    if (_chestScreenNext) {
        ShowChestScreen();
    } else {
        // Three wins in a row tick the meter and move straight on under a short overlay.
        PrepareRoundClear();
        StartRun(Run::RoundClear, ShowRoundClear());
        StartNextRound();
    }
}

void GameController::StartNextRound() {
    // Custom and category games start nothing here: their own screens choose what follows.
    if (GameType == GameTypes::Game_Custom || GameType == GameTypes::Game_Category) return;
    if (GameType == GameTypes::Game_Bilingual) {
        if (StartBilingualGame()) return;
        platform::Log::Warning("The bilingual pair gives no more rounds; a normal round follows.");
    }
    StartNewLevel();
}

void GameController::AddVictoryStats() {
    ZYR::AnalyticsController::CustomEvent("Victory", RoundPuzzleText());
    switch (GameType) {
        case GameTypes::Game_Category:
            _gamesWonCategory = platform::SaturatingAdd(_gamesWonCategory, 1);
            break;
        case GameTypes::Game_Bilingual:
            _gamesWonBilingual = platform::SaturatingAdd(_gamesWonBilingual, 1);
            break;
        case GameTypes::Game_Custom:
            _gamesWonCustom = platform::SaturatingAdd(_gamesWonCustom, 1);
            break;
        case GameTypes::Game_Normal:
            _gamesWonNormal = platform::SaturatingAdd(_gamesWonNormal, 1);
            break;
    }
    if (_currentLevel) AddFoundPuzzle(_currentLevel->Puzzle(), _currentLevel->Record());
}

void GameController::AddFoundPuzzle(const WordPuzzles::PuzzleElement& p, const void* record) {
    if (!_foundPuzzles) _foundPuzzles.emplace();
    // The very same record solved again counts up its entry; an equal puzzle from another
    // supply or an earlier session gets an entry of its own. The texts are compared too, so a
    // record reloaded at a reused address is not taken for the old one.
    for (size_t i = 0; i < _foundPuzzles->size(); ++i) {
        auto& found = (*_foundPuzzles)[i];
        if (record && found.Record == record &&
            WordPuzzles::PuzzleElement::Equal(found.Puzzle, p)) {
            found.TimesSolved = platform::SaturatingAdd(found.TimesSolved, 1);
            NoteFoundChanged(i);
            return;
        }
    }
    _foundPuzzles->emplace_back(p, record);
    NoteFoundChanged(_foundPuzzles->size() - 1);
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
    UpdateChestChecks(_chestChecksAmount);
}

void GameController::UpdateChestChecks(int shown) {
    for (size_t i = 0; i < _chest._chestChecks.size(); ++i) {
        _chest._chestChecks[i]->SetIsOn(static_cast<int>(i) < shown);
    }
}

void GameController::PrepareRoundClear() {
    _game._puzzleKeyBoardCountDown->StartCountdown();
    _game._puzzleGrid->OnShow();
    OnShowGameUI();
}

platform::Sequence GameController::ShowRoundClear() {
    platform::OpacityGroup& overlay = *_roundClear._roundClearCanvasImage;
    for (auto* check : _roundClear._roundClearChestChecks)
        check->SetIsOn(false);
    FadeOverlay(Tweens(), overlay, 1, 0.1f);
    overlay.blocksRaycasts = true;
    co_await platform::Wait(0.5);
    for (size_t i = 0; i < _roundClear._roundClearChestChecks.size(); ++i) {
        // The meter was raised when the win was booked, so the newest mark lights up here.
        const bool on = static_cast<int>(i) < _chestChecksAmount;
        _roundClear._roundClearChestChecks[i]->SetIsOn(on);
        if (on) PlaySet(_sounds._victoryAddChestCheck);
        co_await platform::Wait(0.25);
    }
    co_await platform::Wait(1.0);
    FadeOverlay(Tweens(), overlay, 0, 0.5f);
    overlay.blocksRaycasts = false;
}

bool GameController::RoundIsPerfect() const {
    return _currentLevel && _currentLevel->WrongTaps() == 0;
}

void GameController::ShowChestScreen() {
    // Score and coins were booked with the win; the screen shows them and counts them up.
    const bool perfect = _chestScreenPerfect;
    _chestScreenSettled = false;
    _chest._rewardScoreText->SetText("+" + std::to_string(_bookedChestScore));
    _chest._rewardCoinsText->SetText("+" + std::to_string(_bookedChestCoins));
    SetActive(_chest._freeChest, _chestsOpened < _tunables._startingFreeChests);
    SetActive(_chest._perfectImage, false);
    TweenMoodColour(_look._cameraFilter_Color_Victory, 0.25f);
    engine().Events().Send("victory");
    SetActive(_chest._victoryEnvironment, true);
    _chest._chestFillParent->fillAmount = 0;
    _chest._chestFillButtonOpen->fillAmount = 0;
    SetActive(_chest._victoryChest_Open, false);
    // The meter as it was before this win ticked it.
    if (_chestChecksAmount - 1 > 2) engine().Events().Send("VICTORY_BEG");
    StartRun(Run::ChestScreen, ChestScreenSequence(perfect));
}

platform::Sequence GameController::ChestScreenSequence(bool perfect) {
    platform::Vec2 perfectScale{1, 1};
    if (perfect) {
        perfectScale = _chest._perfectImage->transform().localScale;
        _chest._perfectImage->transform().localScale = {0, 0};
    }
    SetActive(_game._gameHangMan_pivot_vfx, true);
    PlaySet(_sounds._victoryStart);
    co_await platform::Wait(0.5);
    MoveHeight(_game._gameHangMan_pivot, _hangmanYDown, 1.0f, platform::Ease::OutExpo);
    co_await platform::Wait(0.5);
    SetActive(_chest._victoryChest_pivot_vfx, true);
    co_await platform::Wait(0.5);
    PlaySet(_sounds._victoryChestPopup);
    SetActive(_chest._victoryChest_Closed, true);
    SetActive(_chest._victoryChest_pivot, true);
    MoveHeight(_chest._victoryChest_pivot, kChestShownY, 1.0f, platform::Ease::OutBounce);
    co_await platform::Wait(0.5);
    SetActive(_chest._victoryStarsVFX, true);
    PlayParticles(_chest._victoryStarsVFX);
    co_await platform::Wait(0.5);
    SetActive(_chest._victoryConfetiVFX, true);
    co_await platform::Wait(0.5);
    platform::FillTo(Tweens(), *_chest._chestFillParent, 0, 1, 0.25f);
    co_await platform::Wait(0.45);
    UpdateChestChecks();
    PlaySet(_sounds._victoryAddChestCheck);
    CountBookedCoins(_tunables._gameRewardAmount, 1.0f);
    co_await platform::Wait(0.45);
    ChestCheckOpen();
    if (perfect) {
        _chest._perfectImage->SetActive(true);
        platform::ScaleTo(Tweens(), _chest._perfectImage->transform(), perfectScale, 0.5f)
            ->SetEase(platform::Ease::OutBounce);
        co_await platform::Wait(0.4);
        PlaySet(_sounds._gamePerfectCoins);
        CountBookedCoins(_tunables._perfectCoinsBonus, 1.0f);
    }
    // A full meter stays full: it is the earned chest, kept (and saved) until the chest is
    // opened or the player leaves the screen without it.
    _chestScreenSettled = true;
}

void GameController::AddScore(int score) {
    _score = platform::SaturatingAdd(_score, score);
    EarnScore.Invoke();
    ReportScore(_score);
}

void GameController::OnNextLevel() {
    ZYR::AnalyticsController::CustomEvent("NextLevel", std::to_string(_gamesPlayed));
    VictoryToNextLevel();
}

void GameController::VictoryToNextLevel() {
    // Leaving with the chest unopened: after the whole screen the player passed it up, and the
    // meter starts again; leaving before the open button came, two ticks stay, so the chest
    // comes back soon.
    if (_chestChecksAmount > 2) {
        _chestChecksAmount = _chestScreenSettled ? 0 : 2;
        SaveProgress();
    }
    SetCategoryText("");
    SetDummyPartsActive(0);
    if (_tunables._gamesToRateApp < _chestsOpened) OpenAppRating(false);
    SetActive(_chest._victoryChest_Open, false);
    SetActive(_chest._victoryChest_Closed, true);
    StartRun(Run::LeaveChestScreen, LeaveChestScreenSequence());
}

platform::Sequence GameController::LeaveChestScreenSequence() {
    SetActive(_chest._victoryStarsVFX, false);
    SetActive(_chest._victoryConfetiVFX, false);
    co_await platform::Wait(0.5);
    PlaySet(_sounds._victoryChestPopup);
    SetActive(_chest._victoryChest_pivot_vfx, true);
    PlayParticles(_chest._victoryChest_pivot_vfx);
    co_await platform::Wait(0.25);
    MoveHeight(_chest._victoryChest_pivot, kChestHiddenY, 1.0f, platform::Ease::OutExpo);
    co_await platform::Wait(0.25);
    TweenMoodColour(_look._cameraFilter_Color_Default, 0.25f);
    SetActive(_game._gameHangMan_pivot_vfx, true);
    PlayParticles(_game._gameHangMan_pivot_vfx);
    co_await platform::Wait(0.25);
    PlaySet(_sounds._gameHangmanPopup);
    MoveHeight(_game._gameHangMan_pivot, _hangmanYUp, 1.0f, platform::Ease::OutExpo);
    co_await platform::Wait(1.25);
    SetActive(_chest._victoryChest_pivot, false);
    SetActive(_chest._victoryEnvironment, false);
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
    o->SetActive(active);
}

void GameController::PlayParticles(platform::SceneObject* o) {
    if (auto* particles = o->GetComponent<platform::ParticleEffect>()) particles->Burst();
}

void GameController::MoveHeight(platform::SceneObject* o, float height, float seconds,
                                platform::Ease ease) {
    platform::MoveLocalY(Tweens(), o->transform(), height * _game._sceneUnitsPerWorldUnit, seconds)
        ->SetEase(ease);
}
