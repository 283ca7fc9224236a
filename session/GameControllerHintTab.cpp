// The small tab beside the hint button: it slides in, rests, hides, and blinks its light bulb
// now and then for the rest of the session to remind the player that hints exist. It nudges
// only a round in play that the player has started: never before the round's first guess, and
// never once its word is solved.
#include "platform/core/Random.h"
#include "platform/scene/Transform.h"
#include "platform/scene/TransformTweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/UiTweens.h"
#include "puzzles/Level.h"
#include "session/GameController.h"

namespace {

constexpr float kTabShownX = 8;
constexpr float kTabHiddenX = 314;

void SlideTab(platform::TweenManager& tweens, platform::Transform* tab, float x, float seconds,
              platform::Ease ease) {
    platform::MoveLocal(tweens, *tab, {x, tab->localPosition.y}, seconds)->SetEase(ease);
}

}  // namespace

bool GameController::HintNudgeWanted() const {
    if (GameState != GameStates::Game || !_currentLevel) return false;
    const bool guessed =
        !_currentLevel->FoundLetters().empty() || !_currentLevel->ErrorLetters().empty();
    return guessed && !_currentLevel->CheckVictory();
}

void GameController::UpdateHintNudge() {
    if (HintNudgeWanted()) {
        // The introduction that waited for the round's first guess comes now.
        if (_hintNudgeWaiting) OnShowGameUI();
    } else if (_currentLevel && _currentLevel->CheckVictory()) {
        TuckHintTab();
    }
}

void GameController::TuckHintTab() {
    CancelInvoke("HideHintBG");
    _hintBlink.Stop();
    Tweens().Kill(_hint._game_Hint_Transform);
    Tweens().Kill(_hint._game_Hint_LabelBG);
    Tweens().Kill(_hint._game_Hint_LightBulb);
    _hint._game_Hint_Transform->localPosition.x = kTabHiddenX;
    _hint._game_Hint_LabelBG->fillAmount = 0;
    _hint._game_Hint_LightBulb->alpha = 0;
}

void GameController::OnShowGameUI() {
    if (!HintNudgeWanted()) {
        // A fresh round: the tab comes in with the first guess.
        _hintNudgeWaiting = true;
        TuckHintTab();
        return;
    }
    _hintNudgeWaiting = false;
    Tweens().Kill(_hint._game_Hint_LabelBG);
    _hint._game_Hint_LabelBG->fillAmount = 1;
    SlideTab(Tweens(), _hint._game_Hint_Transform, kTabShownX, 0.25f, platform::Ease::OutQuad);
    CancelInvoke("HideHintBG");
    Invoke("HideHintBG", 5, [this] { HideHintBG(); });
}

void GameController::HideHintBG() {
    platform::FillTo(Tweens(), *_hint._game_Hint_LabelBG, 1, 0, 1, platform::Ease::InExpo);
    SlideTab(Tweens(), _hint._game_Hint_Transform, kTabHiddenX, 1, platform::Ease::InExpo);
    CancelInvoke("ShowHintBG");
    Invoke("ShowHintBG", platform::Random::Range(10.0f, 20.0f), [this] { ShowHintBG(); });
}

void GameController::ShowHintBG() {
    if (!HintNudgeWanted()) {
        // Nothing to nudge now (no guess yet, the word solved, or not in play): rest again.
        CancelInvoke("ShowHintBG");
        Invoke("ShowHintBG", platform::Random::Range(10.0f, 20.0f), [this] { ShowHintBG(); });
        return;
    }
    // The label slides in on every third show; the other shows only blink the bulb.
    if (bShowButtonHint <= 0) {
        platform::FillTo(Tweens(), *_hint._game_Hint_LabelBG, 0, 1, 1, platform::Ease::OutBounce);
        SlideTab(Tweens(), _hint._game_Hint_Transform, kTabShownX, 1, platform::Ease::OutBounce);
        bShowButtonHint = 3;
    }
    bShowButtonHint -= 1;
    _hintBlink.Stop();
    _hintBlink = StartCoroutine(BlinkBulb());
}

platform::Sequence GameController::BlinkBulb() {
    platform::OpacityGroup& bulb = *_hint._game_Hint_LightBulb;
    auto fade = [this, &bulb](float from, float to) {
        bulb.alpha = from;
        platform::FadeTo(Tweens(), bulb, to, 1)->SetEase(platform::Ease::InOutCubic);
    };
    for (int blink = 0; blink < 2; ++blink) {
        fade(0, 1);
        co_await platform::Wait(1.0);
        co_await platform::Wait(1.0);
        fade(1, 0);
        co_await platform::Wait(1.0);
        co_await platform::Wait(1.0);
    }
    co_await platform::Wait(2.5);
    HideHintBG();
}
