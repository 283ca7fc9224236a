/*
 * Keeps the provider, the store and two flags in static members: bHasEnabled says the provider was
 * started, _advertisingAllowed is the consent gate. Attach has to come before Init, which starts
 * the provider only when the stored permission, the gate and the provider itself are all there.
 * The privacy setters write a choice to the store and pass it on, skipping whichever of the two is
 * null. Provider events come back through OnRewardedVideoEvent and go on to AdsController.
 */
#include "services/YodoAdsController.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "services/AdsController.h"

namespace ZYR {

using platform::Log;

void YodoAdsController::Attach(platform::RewardedVideoProvider* provider,
                               platform::PreferenceStore* store) {
    if (_provider != provider) {
        // The old provider must not go on reporting events here once it is replaced.
        if (_provider) _provider->SetListener({});
        _provider = provider;
        bHasEnabled = false;  // a new provider has not been started by us
    }
    _store = store;
}

void YodoAdsController::Reset() {
    if (_provider) _provider->SetListener({});
    _provider = nullptr;
    _store = nullptr;
    bHasEnabled = false;
}

void YodoAdsController::Init() {
    if (!_store) {
        Log::Warning("ZYR.Yodo.No preference store was given; the ads stay off.");
        return;
    }
    const bool initYodo = _store->GetBool(kInitKey, false);
    // With 2 runs stored and no permission, the key is written and the start goes on; with 1 run
    // and no permission, Init ends here. The key is written before the consent check, so it can be
    // set while the ads stay off.
    if (_store->GetInt(kGameRunsKey, 0) > 1) {
        if (!initYodo) _store->SetBool(kInitKey, true);
    } else if (!initYodo) {
        return;
    }
    if (bHasEnabled) return;
    if (!_advertisingAllowed) {
        Log::Info("ZYR.Yodo.No advertising consent; the ads stay off.");
        return;
    }
    if (!_provider) {
        Log::Warning("ZYR.Yodo.No rewarded-video provider was given; the ads stay off.");
        return;
    }
    bHasEnabled = true;
    // The choices go out before Start, so the provider has them when it begins.
    UpdateUserConsent();
    _provider->Start();
    _provider->SetListener(OnRewardedVideoEvent);
}

void YodoAdsController::EnableYodoAndInit() {
    if (_store) _store->SetBool(kInitKey, true);
    Init();
}

void YodoAdsController::UpdateUserConsent() {
    const bool consent = _store && _store->GetBool(kConsentKey, false);
    const bool underAge = _store && _store->GetBool(kAgeKey, false);
    const bool sell = _store && _store->GetBool(kSellKey, false);
    // The setters write back what was just read, so a key that was unset ends up stored as false.
    SetUserConsent(consent);
    SetUserUnderAge(underAge);
    SetDoNotSell(sell);
}

void YodoAdsController::SetUserConsent(bool givesconsent) {
    if (_store) _store->SetBool(kConsentKey, givesconsent);
    if (_provider) _provider->SetUserConsent(givesconsent);
}

void YodoAdsController::SetUserUnderAge(bool underAgeOfConsent) {
    if (_store) _store->SetBool(kAgeKey, underAgeOfConsent);
    if (_provider) _provider->SetUserUnderAge(underAgeOfConsent);
}

void YodoAdsController::SetDoNotSell(bool bselldata) {
    if (_store) _store->SetBool(kSellKey, bselldata);
    // An unset "ads_sell" reads as false, so UpdateUserConsent makes this pass true: do not sell.
    if (_provider) _provider->SetDoNotSell(!bselldata);
}

bool YodoAdsController::IsRewardedLoaded() {
    return _advertisingAllowed && bHasEnabled && _provider && _provider->IsRewardedVideoReady();
}

void YodoAdsController::ShowRewarded() {
    if (_advertisingAllowed && _provider) _provider->ShowRewardedVideo();
}

void YodoAdsController::SetAdvertisingAllowed(bool allowed) {
    // Changes the gate only: opening it starts nothing until Init runs again, and closing it
    // leaves a started provider running.
    _advertisingAllowed = allowed;
}

void YodoAdsController::OnRewardedVideoEvent(platform::RewardedVideoEvent event,
                                             std::string_view error) {
    using Event = platform::RewardedVideoEvent;
    Log::Info("ZYR.Yodo.RewardVideoDelegate:" + std::string(platform::EventName(event)) + "\n" +
              std::string(error));
    AdsController::Yodo_Rewarded_Callback(event);
    // AdsController already has the event; this switch only logs, so the Finished case pays
    // nothing itself.
    switch (event) {
        case Event::Closed:
            Log::Info("ZYR.Yodo.Rewarded video ad has been closed.");
            break;
        case Event::Finished:
            Log::Info(
                "ZYR.Yodo.Rewarded video ad has been played finish, give rewards to the player.");
            break;
        case Event::Clicked:
            Log::Info("ZYR.Yodo.Rewarded video ad has been clicked.");
            break;
        case Event::Shown:
            Log::Info("ZYR.Yodo.Rewarded video ad has shown successful.");
            break;
        case Event::ShowFailed:
            Log::Info("ZYR.Yodo.Rewarded video ad show failed, the error message:" +
                      std::string(error));
            break;
        case Event::Loaded:
        case Event::LoadFailed:
            break;
    }
}

}  // namespace ZYR
