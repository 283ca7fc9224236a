/*
 * Routes typed letters to the keyboard and back presses to whatever is on top. Type queues letters
 * and Update retries them each frame; both go through Drain, which hands them over while
 * AcceptsPlay holds, and both empty the queue once RoundCovered is true. Back closes a shown popup
 * or else reports to the screen controller, which reaches the handlers that Start put on the
 * screens. Attach has to supply the parts before any of this runs.
 */
#include "scene/PlayerKeys.h"

#include "framework/screens/UIController.h"
#include "framework/screens/UIScreen.h"
#include "platform/core/Log.h"
#include "platform/events/GameEvents.h"
#include "platform/scene/Engine.h"
#include "platform/text/Utf8.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/Popup.h"
#include "puzzles/KeyboardComponent.h"
#include "session/GameController.h"

namespace scene {

void PlayerKeys::Start() {
    if (!_parts.game || !_parts.keyboard || !_parts.roundClear || !_parts.leaveRound)
        platform::Log::Error("PlayerKeys: the scene gave it no game, keyboard or round-clear card");
    if (!ZYR::UIController::Exists()) return;
    ZYR::UIController& ui = *ZYR::UIController::Instance();
    // A screen id the controller does not know is skipped, so a scene without that screen still
    // starts.
    auto onEsc = [&ui](const std::string& id, std::function<void()> action) {
        if (ZYR::UIScreen* screen = ui.GetScreenInfo(id)) screen->OnEscKey = std::move(action);
    };
    onEsc(ui.MainScreenId, [this] { BackOnMainScreen(); });
    onEsc("chest", [this] { LeaveChestScreen(); });
    onEsc("defeat", [this] { LeaveDefeatScreen(); });
}

bool PlayerKeys::GameViewOnTop() const {
    const ZYR::UIController* ui = ZYR::UIController::Instance();
    return ui && ui->GameCanvas && ui->GameCanvas->interactable;
}

// The first check also proves that the controller exists, which the unchecked Instance() further
// down relies on. An empty current screen id counts as uncovered.
bool PlayerKeys::RoundCovered() const {
    if (!GameViewOnTop()) return true;
    for (const std::string& name : _parts.popups) {
        if (auto* popup = platform::Popup::Find(engine(), name); popup && popup->IsShown())
            return true;
    }
    const ZYR::UIController& ui = *ZYR::UIController::Instance();
    const std::string current = ui.CurrentScreenId();
    if (!current.empty() && current != ui.MainScreenId) return true;
    return _parts.roundClear->blocksRaycasts;
}

// Stricter than RoundCovered: a round-clear card that is still fading, a state other than Game or
// a keyboard that is not interactable refuses letters without covering the round. In that gap
// letters wait in the queue instead of being dropped.
bool PlayerKeys::AcceptsPlay() const {
    if (RoundCovered() || _parts.roundClear->alpha > 0) return false;
    if (GameController::GameState != GameController::GameStates::Game) return false;
    auto* group = _parts.keyboard->gameObject().GetComponent<platform::OpacityGroup>();
    return !group || group->interactable;
}

void PlayerKeys::Type(const std::string& text) {
    if (RoundCovered()) {
        _queued.clear();
        return;
    }
    for (const std::string& c : platform::text::SplitCodePoints(text)) {
        // Once the queue is full the newest letters are lost: ten typed into an empty queue leave
        // the first eight.
        if (_queued.size() < kMaxQueued) _queued.push_back(c);
    }
    Drain();
}

void PlayerKeys::Update() {
    if (RoundCovered()) {
        _queued.clear();
        return;
    }
    Drain();
}

void PlayerKeys::Drain() {
    // AcceptsPlay is asked again before each letter, because the one just typed may have ended the
    // round; the rest then stay queued.
    while (!_queued.empty() && AcceptsPlay()) {
        // Copied, because pop_front destroys the element, and removed before the keyboard acts on
        // it.
        const std::string c = _queued.front();
        _queued.pop_front();
        _parts.keyboard->Type(c);
    }
}

// One press closes at most one popup, the first one shown in the list's order.
void PlayerKeys::Back() {
    for (const std::string& name : _parts.popups) {
        if (auto* popup = platform::Popup::Find(engine(), name); popup && popup->IsShown()) {
            _parts.game->HidePopup(name);
            return;
        }
    }
    if (ZYR::UIController::Exists()) ZYR::UIController::Instance()->ReportEscPressed();
}

void PlayerKeys::BackOnMainScreen() {
    if (!GameViewOnTop()) {
        ZYR::UIController::Instance()->Show(kQuitScreen);
        return;
    }
    // While the end of a round is in motion its screen is about to come; back waits for it.
    using States = GameController::GameStates;
    if (GameController::GameState == States::Victory || GameController::GameState == States::Defeat)
        return;
    _parts.leaveRound();
}

void PlayerKeys::LeaveChestScreen() {
    // As NEXT does, and then to the main view.
    ZYR::UIController::Instance()->Hide("chest");
    _parts.game->OnNextLevel();
    _parts.leaveRound();
}

void PlayerKeys::LeaveDefeatScreen() {
    // As "Next game" does, and then to the main view.
    ZYR::UIController::Instance()->Hide("defeat");
    engine().Events().Send("revivenewgame");
    _parts.game->ReviveNewGame();
    _parts.leaveRound();
}

}  // namespace scene
