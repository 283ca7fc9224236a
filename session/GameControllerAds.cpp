// The one way the session asks for a rewarded advertisement.
#include "platform/scene/PaperFilter.h"
#include "services/AdsController.h"
#include "session/GameController.h"

bool GameController::OfferRewardedAd(const char* handler, const std::string& placement,
                                     std::function<void()> onWatched) {
    if (!ZYR::AdsController::IsRewardedAdLoaded("")) return false;
    // The advertisement's card takes no mood tint: the page's colour is neutral while it is on
    // and comes back with its outcome (a revive clears it itself).
    platform::PaperFilter* filter = _look._cameraFilter;
    const platform::Color mood = filter->backgroundColor;
    Tweens().Kill(filter);
    filter->backgroundColor = _look._cameraFilter_Color_Default;
    // Whichever outcome comes first takes both handlers away, so that a later advertisement of
    // another offer never pays this one; adding again replaces, so a second press never doubles.
    auto drop = [this, handler, filter, mood] {
        ZYR::AdsController::RewardedAdComplete.Remove(this, handler);
        ZYR::AdsController::RewardedAdSkipped.Remove(this, handler);
        filter->backgroundColor = mood;
    };
    ZYR::AdsController::RewardedAdComplete.Add(
        this, handler, [drop, onWatched = std::move(onWatched)](const std::string&) {
            drop();
            onWatched();
        });
    // A video closed early pays nothing; the player is told why.
    ZYR::AdsController::RewardedAdSkipped.Add(this, handler, [this, drop](const std::string&) {
        drop();
        ShowPopup("AdSkipped");
    });
    // A refused request (another advertisement is on) brings no outcome: its handlers must not
    // stay to be paid by that other advertisement.
    if (!ZYR::AdsController::ShowRewardedAd("", placement)) {
        drop();
        return false;
    }
    return true;
}

void GameController::DropAdOffers() {
    for (const char* handler : kAdOffers) {
        ZYR::AdsController::RewardedAdComplete.Remove(this, handler);
        ZYR::AdsController::RewardedAdSkipped.Remove(this, handler);
    }
}
