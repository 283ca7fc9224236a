// The one way the session asks for a rewarded advertisement.
#include "services/AdsController.h"
#include "session/GameController.h"

bool GameController::OfferRewardedAd(const char* handler, const std::string& placement,
                                     std::function<void()> onWatched) {
    if (!ZYR::AdsController::IsRewardedAdLoaded("")) return false;
    // Whichever outcome comes first takes both handlers away, so that a later advertisement of
    // another offer never pays this one; adding again replaces, so a second press never doubles.
    auto drop = [this, handler] {
        ZYR::AdsController::RewardedAdComplete.Remove(this, handler);
        ZYR::AdsController::RewardedAdSkipped.Remove(this, handler);
    };
    ZYR::AdsController::RewardedAdComplete.Add(
        this, handler, [drop, onWatched = std::move(onWatched)](const std::string&) {
            drop();
            onWatched();
        });
    ZYR::AdsController::RewardedAdSkipped.Add(this, handler,
                                              [drop](const std::string&) { drop(); });
    ZYR::AdsController::ShowRewardedAd("", placement);
    return true;
}

void GameController::DropAdOffers() {
    for (const char* handler : kAdOffers) {
        ZYR::AdsController::RewardedAdComplete.Remove(this, handler);
        ZYR::AdsController::RewardedAdSkipped.Remove(this, handler);
    }
}
