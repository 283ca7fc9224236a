#include "services/RewardedAdComponent.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/OpacityGroup.h"
#include "services/AdsController.h"

namespace ZYR {

void RewardedAdComponent::Awake() {
    if (button) button->onClick.Add(this, [this] { OnPlayRewardedAd(); });
}

void RewardedAdComponent::OnEnable() {
    StartCoroutine(CheckReadiness());
}

void RewardedAdComponent::OnDisable() {
    StopAllCoroutines();
}

void RewardedAdComponent::OnDestroy() {
    if (button) button->onClick.Remove(this);
    // An ad still on: its outcome must not reach a component that is gone, and a game paused
    // for it must not stay paused.
    if (_waiting) EndWait();
}

platform::Sequence RewardedAdComponent::CheckReadiness() {
    for (;;) {
        const bool ready = bDebug ? ActiveDebug : AdsController::IsRewardedAdLoaded(AdPlacement);
        if (ready)
            ReportReady();
        else
            ReportNotReady();
        co_await platform::Wait(0.5);
    }
}

void RewardedAdComponent::ReportReady() {
    if (bFirstCheck && bInvokedReady) return;
    bFirstCheck = true;
    bInvokedReady = true;
    AdReady.Invoke();
    SetButtonEnabled(true);
}

void RewardedAdComponent::ReportNotReady() {
    if (bFirstCheck && !bInvokedReady) return;
    bFirstCheck = true;
    bInvokedReady = false;
    AdNotReady.Invoke();
    SetButtonEnabled(false);
}

void RewardedAdComponent::SetButtonEnabled(bool enabled) {
    if (!button) return;
    button->interactable = enabled;
    for (platform::SceneObject* o = &button->gameObject(); o; o = o->Parent()) {
        if (auto* group = o->GetComponent<platform::OpacityGroup>()) {
            group->alpha = enabled ? 1.0f : inactiveAlpha;
            return;
        }
    }
}

void RewardedAdComponent::OnPlayRewardedAd() {
    if (_waiting) return;  // this button's ad is still on
    _waiting = true;
    AdsController::RewardedAdComplete.Add(this, [this](const std::string&) {
        EndWait();
        Complete.Invoke();
    });
    AdsController::RewardedAdSkipped.Add(this, [this](const std::string&) {
        EndWait();
        Skipped.Invoke();
    });
    // Paused before the request, since a provider may answer from inside it.
    if (PauseOnPlay) {
        AdsController::SetGamePaused(true, engine());
        _paused = true;
    }
    const bool handedOver = AdsController::ShowRewardedAd(AdPlacement, AnalyticsLocation);
    if (!handedOver && _waiting) {
        // No outcome will come: our handlers must not wait for, and be paid by, the next
        // offer's ad.
        EndWait();
        Skipped.Invoke();
    }
}

void RewardedAdComponent::EndWait() {
    _waiting = false;
    if (_paused) {
        _paused = false;
        AdsController::SetGamePaused(false, engine());
    }
    AdsController::RewardedAdComplete.Remove(this);
    AdsController::RewardedAdSkipped.Remove(this);
}

}  // namespace ZYR
