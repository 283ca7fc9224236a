/*
 * Converts the three consent statuses to JSON text and back, and passes them on to the ads and
 * analytics. Loading reads the stored text and accepts it only as a complete record; saving writes
 * the same field names that parsing looks up. Applying does not touch the store, so a decision
 * that must outlast the run has to be saved as well.
 */
#include "services/Consent_Values.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "services/AnalyticsController.h"
#include "services/YodoAdsController.h"

namespace ZYR {
namespace {

// Parse and ToString both pair these names with the statuses by position, so a reorder here alone
// would swap the meaning of records already stored.
constexpr const char* kFields[] = {"advertisingConsent", "notificationConsent", "analyticsConsent"};

// Accepts only the whole numbers 0 to 2, checked before the cast so that no value outside the enum
// gets in: 2 gives Revoked, while 3, 1.0, true and "1" give none.
std::optional<ConsentStatus> StatusOf(const nlohmann::json& value) {
    if (!value.is_number_integer()) return std::nullopt;
    const int n = value.get<int>();
    if (n < 0 || n > 2) return std::nullopt;
    return static_cast<ConsentStatus>(n);
}

}  // namespace

std::optional<Consent_Values> Consent_Values::Parse(const std::string& text) {
    // With exceptions turned off, malformed text comes back as a discarded value instead of
    // throwing.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    Consent_Values record;
    ConsentStatus* fields[] = {&record.advertisingConsent, &record.notificationConsent,
                               &record.analyticsConsent};
    for (int i = 0; i < 3; ++i) {
        auto it = json.find(kFields[i]);
        // One missing or invalid field rejects the whole record: {"advertisingConsent":1} alone
        // gives none, not a record with two unknowns.
        if (it == json.end()) return std::nullopt;
        auto status = StatusOf(*it);
        if (!status) return std::nullopt;
        *fields[i] = *status;
    }
    return record;
}

std::optional<Consent_Values> Consent_Values::LoadAppConsent(
    const platform::PreferenceStore& store) {
    const std::string text = store.GetString(StorageKey, "");
    if (text.empty()) return std::nullopt;
    auto record = Parse(text);
    if (!record) {
        platform::Log::Warning(std::string("ZYR.Consent.The stored consent under '") + StorageKey +
                               "' is damaged; the player is asked again.");
    }
    return record;
}

void Consent_Values::SaveAppConsent(platform::PreferenceStore& store,
                                    const std::optional<Consent_Values>& record) {
    if (record) record->Save(store, StorageKey);
}

void Consent_Values::ApplyAppConsent(const std::optional<Consent_Values>& record) {
    const Consent_Values r = record.value_or(Consent_Values{});
    // No decision yet counts as no: nothing is requested or recorded before the player answers.
    YodoAdsController::SetAdvertisingAllowed(r.advertisingConsent == ConsentStatus::Granted);
    AnalyticsController::Consent(r.analyticsConsent == ConsentStatus::Granted);
}

std::string Consent_Values::ToString() const {
    // The ordered type keeps the insertion order; plain json would sort the keys by name.
    nlohmann::ordered_json json;
    json[kFields[0]] = static_cast<int>(advertisingConsent);
    json[kFields[1]] = static_cast<int>(notificationConsent);
    json[kFields[2]] = static_cast<int>(analyticsConsent);
    return json.dump();
}

void Consent_Values::Save(platform::PreferenceStore& store, const std::string& key) const {
    store.SetString(key, ToString());
}

}  // namespace ZYR
