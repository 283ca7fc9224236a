#pragma once
// The game's one door to rewarded advertisements. An offer checks IsRewardedAdLoaded, adds a
// completion handler to RewardedAdComplete and a skip handler to RewardedAdSkipped (each under
// its own key, so never twice), calls ShowRewardedAd, and in whichever handler runs first
// removes both and pays only on completion. Handlers get the empty string as id.
//
// One rule of our own: an ad closed 10 s or more after it was requested counts as watched.
// A failure to show never does, however long it took to fail.
//
// The provider adapter (YodoAdsController) does the talking to the provider; this class keeps
// the outcome rules. Everything is static and runs on the main thread.
#include <string>

#include "platform/core/CallbackList.h"
#include "platform/services/RewardedVideoProvider.h"
#include "services/AdsCollaborators.h"

namespace platform {
class Engine;
}  // namespace platform

namespace ZYR {

class AdsController {
public:
    using Collaborators = AdsCollaborators;

    static constexpr const char* kAdsRewardedItem = "ads_rewarded";
    static constexpr const char* kShowEvent = "Ad_Rewarded_Show";

    // Keeps the collaborators without starting anything (the app, before the services boot).
    static void SetCollaborators(Collaborators collaborators);
    // Keeps the collaborators, then Init().
    static void Init(Collaborators collaborators);
    // Starts the provider when it may be started (see YodoAdsController::Init). The services
    // boot calls it.
    static void Init();
    // Forgets everything, as before the first Init: state, handlers, collaborators (tests, and an
    // app about to destroy its provider).
    static void Reset();

    // Whether the provider has a video ready; the id is not used.
    static bool IsRewardedAdLoaded(const std::string& id);
    // Counts and reports the request, then hands the ad to the provider if it has one ready.
    // Returns whether it did: when not, no handler will be called for this request.
    static bool ShowRewardedAd(const std::string& id, const std::string& AnalyticsName);
    static void SetAge(bool underAgeOfConsent);
    static void SetConsent(bool givesConsent);

    // From the adapter: one event of the provider.
    static void Yodo_Rewarded_Callback(platform::RewardedVideoEvent adEvent);

    // True from the hand-over to the provider until the outcome is known.
    static bool IsAdShowing() { return _isAdShowing; }
    // Pauses or resumes game time for an ad (see Collaborators::setGamePaused).
    static void SetGamePaused(bool pause, platform::Engine& engine);
    static double Now();

    static inline platform::CallbackList<const std::string&> RewardedAdComplete;
    static inline platform::CallbackList<const std::string&> RewardedAdSkipped;

    // How long after the request an early close still counts as watched.
    static inline float _timeRewarded = 10;
    // Clock seconds of the last ShowRewardedAd.
    static inline double dateRewardedAdStarted = 0;

private:
    static void RewardedAdCompleted();
    static void RewardedAdSkippedRule();
    static void RewardedAdNotEarned();

    static inline Collaborators _collaborators;
    static inline bool _isAdShowing = false;
};

}  // namespace ZYR
