#pragma once
// The device's actions: the store's rating page and the feedback e-mail, opened as links. On a
// desktop there is no in-app rating request, so only the forced rating opens anything. The game
// asks for them with the game events kRateEvent and kFeedbackEvent (DeviceActionEvents hears
// them). Static, main thread only.
#include <string>

#include "services/DeviceActionSettings.h"

namespace ZYR {

class UrlOpener;

class MobileActionsController {
public:
    static constexpr const char* kRateEvent = "settings_rate";
    static constexpr const char* kFeedbackEvent = "settings_feedback";
    static constexpr const char* kCrossPromotionEvent = "open_cross_promotion";

    // `opener` must outlive its use (or be dropped with Reset); none: nothing is opened.
    static void SetCollaborators(UrlOpener* opener, DeviceActionSettings settings,
                                 std::string version);
    static void Reset();

    // With force, opens the store page; without, asks for the platform's in-app rating request,
    // which a desktop does not have.
    static void OpenAppRating(bool bForce);
    static void SendFeedback();
    // The cross-promotion button: the other game's page in the browser.
    static void OpenCrossPromotion();
    // The mailto: link of the feedback e-mail, subject and body encoded.
    static std::string FeedbackLink();

private:
    static inline UrlOpener* _opener = nullptr;
    static inline DeviceActionSettings _settings;
    static inline std::string _version;
};

}  // namespace ZYR
