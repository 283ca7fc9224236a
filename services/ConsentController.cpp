#include "services/ConsentController.h"

#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "services/AnalyticsController.h"
#include "services/YodoAdsController.h"

namespace ZYR {
namespace {

Consent_Values AllOf(ConsentStatus status) {
    Consent_Values record;
    record.advertisingConsent = record.notificationConsent = record.analyticsConsent = status;
    return record;
}

}  // namespace

void ConsentController::Init(platform::PreferenceStore& store, platform::ConsentRegion region) {
    _store = &store;
    const auto stored = Consent_Values::LoadAppConsent(store);
    Apply(stored.value_or(Consent_Values{}));
    // A desktop cannot tell where it is: the setting answers at once.
    OnRegionAnswer(region != platform::ConsentRegion::Outside);
}

void ConsentController::Reset() {
    _store = nullptr;
    // Without a consent controller the ads behave as they do on their own.
    YodoAdsController::SetAdvertisingAllowed(true);
    AnalyticsController::Consent(false);
    _current = {};
    shouldRequestConsent = false;
    mIsInEEARegion = false;
}

void ConsentController::OnRegionAnswer(bool inArea) {
    shouldRequestConsent = mIsInEEARegion = inArea;
    // Outside the area everything runs until the player decides; the default is not stored, so
    // the popups are still owed.
    if (!inArea && !(_store && Consent_Values::LoadAppConsent(*_store)))
        Apply(AllOf(ConsentStatus::Granted));
    AnalyticsController::CustomEvent("ConsentForm_Open", "");
}

void ConsentController::SetConsentValues(bool consent) {
    if (_store) _store->SetBool(kConsentKey, consent);
    const Consent_Values record = AllOf(consent ? ConsentStatus::Granted : ConsentStatus::Revoked);
    platform::Log::Debug("Now forwarding new consent to relevant modules and then store it...");
    Apply(record);
    if (_store) Consent_Values::SaveAppConsent(*_store, record);
    // A yes lets the ads start now if their own start rule allows it.
    if (consent) YodoAdsController::Init();
    // After the record is applied: a "no" is not itself recorded.
    AnalyticsController::CustomEvent(
        std::string("ConsentForm_Closed_") + (consent ? "True" : "False"), "");
}

void ConsentController::SetUnderAgeValues() {
    if (_store) _store->SetBool(kConsentKey, false);
    Consent_Values record;
    record.advertisingConsent = ConsentStatus::Granted;
    record.notificationConsent = ConsentStatus::Granted;
    record.analyticsConsent = ConsentStatus::Revoked;
    Apply(record);
    if (_store) Consent_Values::SaveAppConsent(*_store, record);
}

bool ConsentController::NeedsAnswer() {
    if (!_store) return false;
    return !_store->GetBool(kAgeAskedKey, false) || !Consent_Values::LoadAppConsent(*_store);
}

void ConsentController::Apply(const Consent_Values& record) {
    _current = record;
    Consent_Values::ApplyAppConsent(record);
}

}  // namespace ZYR
