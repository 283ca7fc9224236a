#pragma once
// The player's consent decisions and the start-up rule that applies them. Every start applies
// the stored record before the ads and analytics begin; with no record nothing is requested or
// recorded until the player answers the consent popups (or, where the region setting says the
// device is outside the European Economic Area, everything runs by default until they do).
//
// A decision holds until the player changes it: unlike a phone wrapper that grants everything
// again at each start, a "no" stays a no across launches.
//
// Preference-store keys: "ZYR_AppConsent" (the record, see Consent_Values), "CONSENT" (the last
// decision given to SetConsentValues), "ads_age_asked" (the age question has been answered).
// Everything is static and runs on the main thread.
#include "platform/services/PrivacySettings.h"
#include "services/Consent_Values.h"

namespace platform {
class PreferenceStore;
}

namespace ZYR {

class ConsentController {
public:
    static constexpr const char* kConsentKey = "CONSENT";
    static constexpr const char* kAgeAskedKey = "ads_age_asked";

    // Keeps the store and the region setting, applies the stored decision, then takes the
    // region's answer. The services boot calls it before the ads and analytics start.
    static void Init(platform::PreferenceStore& store, platform::ConsentRegion region);
    // Forgets the store and the state (tests, the end of a run).
    static void Reset();

    // Records and applies one decision for advertising, notifications and analytics.
    static void SetConsentValues(bool consent);
    // A player under the age of consent: ads for children only (never personalised), no
    // analytics. Their ad flags are set by the popup.
    static void SetUnderAgeValues();

    // Whether the popups are owed to the player: the age question was never answered, or no
    // decision is stored (none yet, or a damaged one).
    static bool NeedsAnswer();
    // The decision in force (the stored record, or the region's default).
    static Consent_Values Current() { return _current; }

    static inline bool shouldRequestConsent = false;
    static inline bool mIsInEEARegion = false;

private:
    static void OnRegionAnswer(bool inArea);
    static void Apply(const Consent_Values& record);

    static inline platform::PreferenceStore* _store = nullptr;
    static inline Consent_Values _current;
};

}  // namespace ZYR
