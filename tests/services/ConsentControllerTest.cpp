/*
 * Checks what a stored consent record and the player's region allow when a session starts, and
 * what a new decision changes while one is live. The start tests are driven by a table: each row
 * puts its record in a fresh store, builds a session over it and reads the static controllers. The
 * record has to be in place before the session is built, since the session applies it at once. The
 * decision test answers yes and then no in one session, and checks the store, the ads and the
 * recorded events after each.
 */
#include "services/ConsentController.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "services/AnalyticsController.h"
#include "services/ControllerSession.h"
#include "services/YodoAdsController.h"
#include "tests/platform/storage/TempFolder.h"
#include "tests/support/RecordingAnalyticsSink.h"

namespace {

using platform::ConsentRegion;
using ZYR::ConsentController;
using ZYR::YodoAdsController;

// Used both as stored input and as the exact text the controller must write, so field order and
// spacing count. In each field 1 grants and 2 refuses.
constexpr const char* kGranted =
    R"({"advertisingConsent":1,"notificationConsent":1,"analyticsConsent":1})";
constexpr const char* kRevoked =
    R"({"advertisingConsent":2,"notificationConsent":2,"analyticsConsent":2})";

// One row: the record and region found at the start, then the outcomes expected from them.
struct StartCase {
    const char* name;
    const char* stored;  // nullptr: no record
    ConsentRegion region;
    bool adsAllowed;
    bool analytics;
    bool needsAnswer;  // with the age question answered
    bool warns;
};

class ConsentStartTest : public ::testing::TestWithParam<StartCase> {
protected:
    platform::testing::TempFolder folder;
    platform::PreferenceStore store{folder.Path() / "preferences.sqlite"};
    testing_support::RecordingAnalyticsSink sink;
};

TEST_P(ConsentStartTest, AppliesTheStoredDecisionAndKeepsIt) {
    const StartCase& c = GetParam();
    // A row without a record leaves the key absent, which is a different case from a damaged
    // record: it needs an answer but gives no warning.
    if (c.stored) store.SetString(ZYR::Consent_Values::StorageKey, c.stored);
    // Set for each row, so that needsAnswer varies with the record and not with the age question.
    store.SetBool(ConsentController::kAgeAskedKey, true);
    platform::LogCapture log;
    ZYR::ControllerSession::Parts parts;
    parts.options = &store;
    parts.consentRegion = c.region;
    parts.analytics.engine = {&sink};
    ZYR::ControllerSession session(std::move(parts));
    EXPECT_EQ(YodoAdsController::AdvertisingAllowed(), c.adsAllowed);
    EXPECT_EQ(ZYR::AnalyticsController::AnalyticsActive(), c.analytics);
    EXPECT_EQ(ConsentController::NeedsAnswer(), c.needsAnswer);
    EXPECT_EQ(ConsentController::mIsInEEARegion, c.region == ConsentRegion::Ask);
    // The start never rewrites the player's decision.
    EXPECT_EQ(store.GetString(ZYR::Consent_Values::StorageKey, ""), c.stored ? c.stored : "");
    EXPECT_EQ(log.Count(platform::LogLevel::Warning, "is damaged; the player is asked again") > 0,
              c.warns);
    // The event follows analytics, not the need for an answer: grantedAsk expects one although
    // nothing is left to ask, freshAsk expects none although an answer is due.
    EXPECT_EQ(sink.Count("ConsentForm_Open="), c.analytics ? 1 : 0);
}

// The region decides only where no usable record exists. One bad field spoils the whole record:
// with a 7 for advertising, the valid 1 for analytics is not applied either. The minor row shows
// that valid fields act separately, allowing ads while analytics stays off.
const StartCase kStarts[] = {
    {"freshAsk", nullptr, ConsentRegion::Ask, false, false, true, false},
    {"freshOutside", nullptr, ConsentRegion::Outside, true, true, true, false},
    {"grantedAsk", kGranted, ConsentRegion::Ask, true, true, false, false},
    {"revokedAsk", kRevoked, ConsentRegion::Ask, false, false, false, false},
    // Outside the area a stored no is still a no.
    {"revokedOutside", kRevoked, ConsentRegion::Outside, false, false, false, false},
    {"notJson", "{advertisingConsent", ConsentRegion::Ask, false, false, true, true},
    {"outOfRange", R"({"advertisingConsent":7,"notificationConsent":1,"analyticsConsent":1})",
     ConsentRegion::Ask, false, false, true, true},
    {"missingField", R"({"advertisingConsent":1})", ConsentRegion::Ask, false, false, true, true},
    {"minor", R"({"advertisingConsent":1,"notificationConsent":1,"analyticsConsent":2})",
     ConsentRegion::Ask, true, false, false, false},
};

// The row names become test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Starts, ConsentStartTest, ::testing::ValuesIn(kStarts),
                         [](const auto& info) { return std::string(info.param.name); });

class ConsentDecisionTest : public ::testing::Test {
protected:
    platform::testing::TempFolder folder;
    platform::PreferenceStore store{folder.Path() / "preferences.sqlite"};
    testing_support::RecordingAnalyticsSink sink;
};

TEST_F(ConsentDecisionTest, EachDecisionIsStoredAppliedAndRecordedOnlyWhenItAllowsIt) {
    ZYR::ControllerSession::Parts parts;
    parts.options = &store;
    parts.analytics.engine = {&sink};
    ZYR::ControllerSession session(std::move(parts));
    ConsentController::SetConsentValues(true);
    EXPECT_EQ(store.GetString(ZYR::Consent_Values::StorageKey, ""), kGranted);
    // This yes/no key is kept beside the full record and has to change together with it.
    EXPECT_TRUE(store.GetBool(ConsentController::kConsentKey));
    EXPECT_TRUE(YodoAdsController::AdvertisingAllowed());
    ZYR::AnalyticsController::CustomEvent("x", "");
    ConsentController::SetConsentValues(false);
    EXPECT_EQ(store.GetString(ZYR::Consent_Values::StorageKey, ""), kRevoked);
    EXPECT_FALSE(store.GetBool(ConsentController::kConsentKey));
    EXPECT_FALSE(YodoAdsController::AdvertisingAllowed());
    ZYR::AnalyticsController::CustomEvent("y", "");
    // The grant is recorded; the no and everything after it are not.
    EXPECT_EQ(sink.events, (std::vector<std::string>{"ConsentForm_Closed_True=", "x="}));
}

}  // namespace
