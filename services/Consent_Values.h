#pragma once
// The app consent record: one status each for advertising, notifications and analytics, kept as
// JSON text under "ZYR_AppConsent", e.g. {"advertisingConsent":1,"notificationConsent":1,
// "analyticsConsent":0}. An absent, empty or damaged value is no record (a damaged one is
// logged), so the player is asked again.
#include <optional>
#include <string>

namespace platform {
class PreferenceStore;
}

namespace ZYR {

enum class ConsentStatus { Unknown = 0, Granted = 1, Revoked = 2 };

struct Consent_Values {
    static constexpr const char* StorageKey = "ZYR_AppConsent";

    ConsentStatus advertisingConsent = ConsentStatus::Unknown;
    ConsentStatus notificationConsent = ConsentStatus::Unknown;
    ConsentStatus analyticsConsent = ConsentStatus::Unknown;

    static std::optional<Consent_Values> LoadAppConsent(const platform::PreferenceStore& store);
    // Stores the record under StorageKey; nothing for none.
    static void SaveAppConsent(platform::PreferenceStore& store,
                               const std::optional<Consent_Values>& record);
    // Hands the statuses to the ads and to analytics (see ConsentController).
    static void ApplyAppConsent(const std::optional<Consent_Values>& record);
    std::string ToString() const;
    void Save(platform::PreferenceStore& store, const std::string& key) const;
    // The record in a JSON text; none when the text is not one.
    static std::optional<Consent_Values> Parse(const std::string& text);

    bool operator==(const Consent_Values&) const = default;
};

}  // namespace ZYR
