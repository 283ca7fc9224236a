/*
 * Takes requests for rewarded ads, passes them to YodoAdsController and turns the provider's
 * events into one of two outcomes. ShowRewardedAd notes the start time and marks an ad as showing;
 * Yodo_Rewarded_Callback later ends in RewardedAdCompleted or RewardedAdNotEarned, which clear the
 * mark and call the handlers. All state is static, so Reset has to restore each field by hand.
 */
#include "services/AdsController.h"

#include <sstream>

#include "framework/screens/LocalClock.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "services/YodoAdsController.h"

namespace ZYR {
namespace {

// A stream writes 10 as "10", where std::to_string would give "10.000000" in the log line.
std::string Number(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

void AdsController::SetCollaborators(Collaborators collaborators) {
    _collaborators = std::move(collaborators);
    // Reads the stored copy, because the argument has just been moved from.
    YodoAdsController::Attach(_collaborators.provider, _collaborators.preferences);
}

void AdsController::Init(Collaborators collaborators) {
    SetCollaborators(std::move(collaborators));
    Init();
}

void AdsController::Init() {
    YodoAdsController::Init();
}

void AdsController::Reset() {
    YodoAdsController::Reset();
    _collaborators = {};
    _isAdShowing = false;
    // Repeats the initial value in the header; the two must be changed together.
    _timeRewarded = 10;
    dateRewardedAdStarted = 0;
    RewardedAdComplete.Clear();
    RewardedAdSkipped.Clear();
}

bool AdsController::IsRewardedAdLoaded(const std::string& id) {
    (void)id;
    return YodoAdsController::IsRewardedLoaded();
}

// A request refused because an ad is showing is neither counted nor reported. One that finds no
// video ready is both, and still returns false.
bool AdsController::ShowRewardedAd(const std::string& id, const std::string& AnalyticsName) {
    if (_isAdShowing) {
        // Its outcome would be taken for this one's, and the first ad's start date lost.
        platform::Log::Warning("ZYR.Rewarded ad requested while another is showing; ignored.");
        return false;
    }
    if (_collaborators.addProfileItem) _collaborators.addProfileItem(kAdsRewardedItem, 1);
    dateRewardedAdStarted = Now();
    const std::string reportName = AnalyticsName.empty() ? id : AnalyticsName;
    platform::Log::Info("ZYR.Ad Rewarded Showing: " + reportName);
    if (_collaborators.analyticsEvent) _collaborators.analyticsEvent(kShowEvent, reportName);
    if (!YodoAdsController::IsRewardedLoaded()) return false;
    // Set before the hand-over: if the provider reported an outcome from within ShowRewarded,
    // setting it afterwards would leave the ad marked as showing and block later requests.
    _isAdShowing = true;
    YodoAdsController::ShowRewarded();
    return true;
}

void AdsController::SetAge(bool underAgeOfConsent) {
    YodoAdsController::SetUserUnderAge(underAgeOfConsent);
}

void AdsController::SetConsent(bool givesConsent) {
    YodoAdsController::SetUserConsent(givesConsent);
}

void AdsController::Yodo_Rewarded_Callback(platform::RewardedVideoEvent adEvent) {
    using platform::Log;
    using Event = platform::RewardedVideoEvent;
    // Closed, Finished and ShowFailed settle the outcome; the other events leave the state alone.
    switch (adEvent) {
        case Event::Closed:
            Log::Info("ZYR.Yodo.Rewarded video ad has been closed.");
            RewardedAdSkippedRule();
            break;
        case Event::Finished:
            RewardedAdCompleted();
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
            Log::Info("ZYR.Yodo.Rewarded video ad show failed.");
            // Not through the close rule: an ad that never played is never a watched one.
            RewardedAdNotEarned();
            break;
        case Event::Loaded:
        case Event::LoadFailed:
            break;
    }
}

void AdsController::SetGamePaused(bool pause, platform::Engine& engine) {
    if (_collaborators.setGamePaused) {
        _collaborators.setGamePaused(pause);
        return;
    }
    // Resuming sets the scale to 1, whatever it was before the pause.
    engine.Clock().SetTimeScale(pause ? 0.0f : 1.0f);
}

double AdsController::Now() {
    return _collaborators.now ? _collaborators.now() : LocalClock::NowSec();
}

void AdsController::RewardedAdCompleted() {
    // Cleared before the handlers run, so a handler may request the next ad at once.
    _isAdShowing = false;
    platform::Log::Info("ZYR.Rewarded ad has completed. The user should be rewarded now.");
    RewardedAdComplete.Invoke("");
}

void AdsController::RewardedAdSkippedRule() {
    // Measured from the request, so time spent before the video appears counts too. Requested at
    // 100 s, an ad closed at 110 s is rewarded and one closed at 109 s is not.
    if (Now() - dateRewardedAdStarted >= _timeRewarded) {
        platform::Log::Info("ZYR.Rewarded ad was skipped. BUT TIME IS MORE THAN " +
                            Number(_timeRewarded));
        RewardedAdCompleted();
        return;
    }
    RewardedAdNotEarned();
}

void AdsController::RewardedAdNotEarned() {
    _isAdShowing = false;
    platform::Log::Info("ZYR.Rewarded ad was skipped. The user should NOT be rewarded.");
    RewardedAdSkipped.Invoke("");
}

}  // namespace ZYR
