#pragma once
// A player who has answered the consent popups (of age, yes to ads and analytics), written into
// the store before a launch, as tests about something else start.
#include "platform/storage/PreferenceStore.h"

namespace testing_support {

inline void SeedConsentGiven(platform::PreferenceStore& store) {
    store.SetString("ZYR_AppConsent",
                    R"({"advertisingConsent":1,"notificationConsent":1,"analyticsConsent":1})");
    store.SetBool("CONSENT", true);
    store.SetBool("ads_age_asked", true);
    store.SetBool("ads_consent", true);
}

}  // namespace testing_support
