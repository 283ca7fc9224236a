// The play buttons, the switch between the main view and the game view, the labels of the game
// view, popups and game events.
#include "framework/screens/LoadingScene.h"
#include "platform/core/Log.h"
#include "platform/events/GameEvents.h"
#include "platform/scene/Animator.h"
#include "platform/scene/Engine.h"
#include "platform/scene/PaperFilter.h"
#include "platform/services/LocalizationTable.h"
#include "platform/text/Format.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/Popup.h"
#include "services/AnalyticsController.h"
#include "services/ConsentController.h"
#include "session/GameController.h"
#include "session/LerpTransform.h"

void GameController::OnPlayButtonMain() {
    // After a normal round the prepared round is shown; any other mode goes back to normal play.
    if (GameType != GameTypes::Game_Normal) StartNewLevel();
}

void GameController::OnPlayButtonDefeat() {
    // Custom and category games are not restarted from the defeat screen.
    if (GameType == GameTypes::Game_Normal) StartNewLevel();
    if (GameType == GameTypes::Game_Bilingual && !StartBilingualGame()) StartNewLevel();
}

void GameController::GameLevelUp() {
    StartCoroutine(GameLevelUpTimed());
}

platform::Sequence GameController::GameLevelUpTimed() {
    SetGameState(GameStates::Game);
    _view._cameraMain->MoveTo(*_view._posCamGame);
    co_await platform::Wait(0.5);
    _game._pivot_HangMan->Play("RotateHangman");
    co_await platform::Wait(0.5);
    _game._pivot_CategoryText->SetBool("UP", true);
    // The hint tab introduces itself in the first round too, not only after a round clear.
    OnShowGameUI();
}

void GameController::GameLevelDown() {
    // The win and loss moods belong to their screens: the main view shows its own colours.
    Tweens().Kill(_look._cameraFilter);
    _look._cameraFilter->backgroundColor = _look._cameraFilter_Color_Default;
    StartCoroutine(GameLevelDownTimed());
    CancelInvoke("ShowHintBG");
    CancelInvoke("HideHintBG");
    // Hiding the tab also schedules its next show.
    HideHintBG();
}

platform::Sequence GameController::GameLevelDownTimed() {
    SetGameState(GameStates::Main);
    _view._cameraMain->MoveTo(*_view._posCamMain);
    _game._pivot_HangMan->Play("RotateHangman_Reversed");
    co_await platform::Wait(0.5);
    _game._pivot_CategoryText->SetBool("UP", false);
}

void GameController::SetCategoryText(const std::string& text) {
    _game._categoryText->SetText(text);
    _game._categoryTextUI->SetText(text);
    // The defeat screen keeps the last clue when the game view clears its own.
    if (!text.empty()) _defeat._categoryTextUI_defeat->SetText(text);
}

void GameController::SetCurrentLevelText(int level) {
    // The table orders the word and the number ("{0}: {1}"); the number is in its own digits.
    const auto& table = services().Localization();
    std::string pattern = table.Get("Game.LevelFormat");
    if (pattern == "Game.LevelFormat") pattern = "{0}: {1}";
    _game._currentLevelText->SetText(platform::text::FormatNumbered(
        pattern,
        {table.Get("Game.Level"), platform::text::FormatInteger(level + 1, table.Language())}));
}

void GameController::EnableShopButton(bool enabled) {
    _game._levelShopButton->interactable = enabled;
}

void GameController::ShowPopup(const std::string& name) {
    ZYR::AnalyticsController::CustomEvent("ShowPopup", name);
    if (auto* popup = platform::Popup::Find(engine(), name)) {
        popup->Show();
    } else {
        platform::Log::Warning("There is no popup named '" + name + "' to show.");
    }
}

void GameController::HidePopup(const std::string& name) {
    ZYR::AnalyticsController::CustomEvent("HidePopup", name);
    if (auto* popup = platform::Popup::Find(engine(), name)) {
        popup->Hide();
    } else {
        platform::Log::Warning("There is no popup named '" + name + "' to hide.");
    }
}

void GameController::ShowConsentForm() {
    // Shown once: a language chosen on the first launch replays the start-up sequence.
    if (auto* popup = platform::Popup::Find(engine(), "ConsentInfo"); popup && popup->IsShown())
        return;
    ZYR::AnalyticsController::CustomEvent("showConsent", "");
    ShowPopup("ConsentInfo");
}

void GameController::OnConsent(bool accept) {
    if (accept) {
        ZYR::AnalyticsController::CustomEvent("grantConsent", "");
        ZYR::ConsentController::SetConsentValues(true);
    } else {
        ZYR::ConsentController::SetConsentValues(false);
        ZYR::AnalyticsController::CustomEvent("revokeConsent", "");
    }
}

void GameController::OnAnalyticsCustomEvent(const std::string& paramA) {
    ZYR::AnalyticsController::CustomEvent(paramA, "");
}

void GameController::OnEnable() {
    engine().Events().Listen(this, [this](const platform::GameEvent& e) { OnMessage(e); });
}

void GameController::OnDisable() {
    engine().Events().StopListening(this);
}

void GameController::OnMessage(const platform::GameEvent& event) {
    platform::Log::Info("Received the '" + event.name + "' game event.");
    if (event.source) platform::Log::Info("The event came from " + event.source->Path() + ".");
    if (event.name == "consentGranted") ZYR::ConsentController::SetConsentValues(true);
    if (event.name == "consentRevoked") ZYR::ConsentController::SetConsentValues(false);
    if (event.name == "HintAd_Start") StartAdHint();
    // A player who skips the loading screen skips the overlay's wait and fade too.
    if (event.name == ZYR::LoadingScene::kSkipEvent) {
        Tweens().Kill(_look._loadingOverlay);
        _look._loadingOverlay->gameObject().SetActive(false);
    }
    // "sharePuzzleEvent" is recognised and changes nothing.
}
