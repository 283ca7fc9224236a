#pragma once
// The adapter between the game and its rewarded-video provider: it starts the provider (once
// the stored launch count passes 1, or once the consent flow has allowed it), passes the stored
// privacy choices on, and turns the provider's events into AdsController outcomes. Its log lines
// start with "ZYR.Yodo.".
#include <string_view>

#include "platform/services/RewardedVideoProvider.h"

namespace platform {
class PreferenceStore;
}

namespace ZYR {

class YodoAdsController {
public:
    static constexpr const char* kInitKey = "initYodo";
    static constexpr const char* kGameRunsKey = "_gameRuns";
    static constexpr const char* kConsentKey = "ads_consent";
    static constexpr const char* kAgeKey = "ads_age";
    static constexpr const char* kSellKey = "ads_sell";

    // The provider and the store to use (AdsController::Init passes them on).
    static void Attach(platform::RewardedVideoProvider* provider, platform::PreferenceStore* store);
    static void Reset();

    // Starts the provider if it may be started and was not started in this run.
    static void Init();
    // The consent flow's permission: stores "initYodo" and starts.
    static void EnableYodoAndInit();
    // Passes the stored choices (each false when unset) to the provider.
    static void UpdateUserConsent();
    static void SetUserConsent(bool givesconsent);
    static void SetUserUnderAge(bool underAgeOfConsent);
    // Stores "ads_sell" as given; the provider is told the opposite, as "do not sell".
    static void SetDoNotSell(bool bselldata);

    static bool IsRewardedLoaded();
    static void ShowRewarded();

    // The provider has been started in this run.
    static bool HasEnabled() { return bHasEnabled; }

    // The player's advertising consent (ConsentController): while it is not given the provider
    // is not started and no video is asked for or shown. Allowed until a consent controller
    // decides, so that the ads alone (in their own tests) behave as before.
    static void SetAdvertisingAllowed(bool allowed);
    static bool AdvertisingAllowed() { return _advertisingAllowed; }

    // The provider's listener.
    static void OnRewardedVideoEvent(platform::RewardedVideoEvent event, std::string_view error);

private:
    static inline platform::RewardedVideoProvider* _provider = nullptr;
    static inline platform::PreferenceStore* _store = nullptr;
    static inline bool bHasEnabled = false;
    static inline bool _advertisingAllowed = true;
};

}  // namespace ZYR
