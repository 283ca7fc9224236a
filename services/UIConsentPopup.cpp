/*
 * Walks the player through the questions as a small state machine, polled once a frame. Update
 * sees the popup come up and calls OnShow, which resets the answer flags and starts ShowWhenFree
 * to pick the first screen. An age answer runs ThankYou, which leads to the consent screen or
 * hides the popup; a consent answer ends in Closing. The handlers share _showing: a press counts
 * only while its own screen is up.
 */
#include "services/UIConsentPopup.h"

#include "platform/core/TweenManager.h"
#include "platform/events/GameEvents.h"
#include "platform/scene/Engine.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/Popup.h"
#include "platform/ui/UiTweens.h"
#include "services/AnalyticsController.h"
#include "services/ConsentController.h"
#include "services/YodoAdsController.h"

namespace ZYR {
namespace {

// Alpha alone would leave an invisible group catching presses, so the three fields change
// together.
void SetGroup(platform::OpacityGroup* group, bool shown) {
    if (!group) return;
    group->alpha = shown ? 1.0f : 0.0f;
    group->blocksRaycasts = shown;
    group->interactable = shown;
}

void SetInteractable(platform::Button* button, bool on) {
    if (button) button->interactable = on;
}

const char* TrueFalse(bool b) {
    return b ? "True" : "False";
}

}  // namespace

void UIConsentPopup::Awake() {
    engine().Events().Listen(this, [this](const platform::GameEvent& e) { OnMessage(e); });
}

void UIConsentPopup::OnDestroy() {
    engine().Events().StopListening(this);
}

void UIConsentPopup::Start() {
    if (plusAgeButton) plusAgeButton->onClick.Add(this, [this] { OnPlus(); });
    if (minorAgeButton) minorAgeButton->onClick.Add(this, [this] { OnMinus(); });
    if (adsYesButton) adsYesButton->onClick.Add(this, [this] { OnAdsYes(); });
    if (adsNoButton) adsNoButton->onClick.Add(this, [this] { OnAdsNo(); });
    SetGroup(ageScreen, false);
    SetGroup(consentScreen, false);
    SetGroup(thanksText, false);
}

void UIConsentPopup::Update() {
    // The popup's show, however it was asked for (the session shows it by name).
    const bool shown = popup && popup->IsShown();
    // Only the step from hidden to shown counts, so a popup that stays up is not restarted on the
    // next frame.
    if (shown && !_wasShown) OnShow();
    if (!shown) _showing = Screen::None;
    _wasShown = shown;
}

void UIConsentPopup::OnMessage(const platform::GameEvent& event) {
    if (event.name == kSettingsEvent) ShowAgain();
}

void UIConsentPopup::ShowAgain() {
    if (!popup) return;
    AnalyticsController::CustomEvent("showConsent", "");
    // OnShow uses this up: within this call when the popup is already up, otherwise once Update
    // notices the show.
    _askAgeNext = true;
    if (popup->IsShown()) {
        // Already up: it goes back to the age question.
        OnShow();
        return;
    }
    popup->Show();
}

void UIConsentPopup::OnShow() {
    // Set here too, since ShowAgain can call OnShow directly and Update must not take the same
    // show for a new one.
    _wasShown = true;
    bThanking = false;
    _answered = false;
    SetInteractable(plusAgeButton, true);
    SetInteractable(minorAgeButton, true);
    SetInteractable(adsYesButton, true);
    SetInteractable(adsNoButton, true);
    // Stops a ShowWhenFree or ThankYou left from an earlier show, which could otherwise change the
    // screen under the new one.
    StopAllCoroutines();
    const bool askAge =
        _askAgeNext || !services().Preferences().GetBool(ConsentController::kAgeAskedKey, false);
    _askAgeNext = false;
    StartCoroutine(ShowWhenFree(askAge));
}

platform::Sequence UIConsentPopup::ShowWhenFree(bool askAge) {
    ShowScreen(Screen::None);
    // An empty holdWhile means there is nothing to wait for; calling it unchecked would throw.
    while (holdWhile && holdWhile())
        co_await platform::NextFrame();
    ShowScreen(askAge ? Screen::Age : Screen::Consent);
}

void UIConsentPopup::ShowScreen(Screen screen) {
    _showing = screen;
    // A fade still running would raise the alpha again after SetGroup has put it to 0.
    if (thanksText) Tweens().Kill(thanksText);
    SetGroup(ageScreen, screen == Screen::Age);
    SetGroup(consentScreen, screen == Screen::Consent);
    SetGroup(thanksText, false);
}

void UIConsentPopup::OnPlus() {
    // Once ThankYou has set bThanking it stays true until the next OnShow, so the age question
    // takes one answer per show.
    if (bThanking || _showing != Screen::Age) return;
    YodoAdsController::SetUserUnderAge(false);
    isUnderAge = false;
    services().Preferences().SetBool(ConsentController::kAgeAskedKey, true);
    StartCoroutine(ThankYou());
}

void UIConsentPopup::OnMinus() {
    if (bThanking || _showing != Screen::Age) return;
    isUnderAge = true;
    YodoAdsController::SetUserUnderAge(true);
    // A child cannot agree to personalised ads, whatever was answered before.
    YodoAdsController::SetUserConsent(false);
    services().Preferences().SetBool(ConsentController::kAgeAskedKey, true);
    ConsentController::SetUnderAgeValues();
    YodoAdsController::EnableYodoAndInit();
    StartCoroutine(ThankYou());
}

platform::Sequence UIConsentPopup::ThankYou() {
    if (bThanking) co_return;
    bThanking = true;
    AnalyticsController::CustomEvent("IsUnderAge", TrueFalse(isUnderAge));
    SetInteractable(plusAgeButton, false);
    SetInteractable(minorAgeButton, false);
    if (thanksText) {
        thanksText->blocksRaycasts = false;
        platform::FadeTo(Tweens(), *thanksText, 1, kThanksFadeSeconds);
    }
    // The wait of 0.55 s outlasts the 0.5 s fade, so the text is fully visible for about 0.05 s
    // before the screen changes.
    co_await platform::Wait(kThanksSeconds);
    if (!isUnderAge) {
        AnalyticsController::CustomEvent("AgeOver", "");
        ShowScreen(Screen::Consent);
    } else {
        AnalyticsController::CustomEvent("AgeUnder", "");
        if (popup) popup->Hide();
    }
}

void UIConsentPopup::OnAdsYes() {
    // _showing stays at Consent until Update sees the popup hidden, so _answered is what stops a
    // second press in between.
    if (_answered || _showing != Screen::Consent) return;
    _answered = true;
    AnalyticsController::CustomEvent("AdConsent", "true");
    ConsentController::SetConsentValues(true);
    Closing(true);
}

void UIConsentPopup::OnAdsNo() {
    if (_answered || _showing != Screen::Consent) return;
    _answered = true;
    AnalyticsController::CustomEvent("AdConsent", "false");
    ConsentController::SetConsentValues(false);
    Closing(false);
}

void UIConsentPopup::Closing(bool consent) {
    if (popup) popup->Hide();
    YodoAdsController::SetUserConsent(consent);
    AnalyticsController::CustomEvent("AdConsent", TrueFalse(consent));
    // Started only where the consent allows it.
    YodoAdsController::EnableYodoAndInit();
}

}  // namespace ZYR
