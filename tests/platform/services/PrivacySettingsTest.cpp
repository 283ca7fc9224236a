/*
 * Loads privacy settings from a file and a set of environment variables, one pair for each row of
 * a table, and checks the resulting values and warnings. The rows show the order of the sources:
 * defaults first, then the file, then the environment on top. A value that can't be used leaves
 * the default in place and causes a warning.
 */
#include "platform/services/PrivacySettings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "platform/core/Log.h"
#include "tests/platform/storage/TempFolder.h"

namespace {

using platform::ConsentRegion;
using platform::PrivacySettings;

struct Case {
    const char* name;
    const char* file;  // nullptr: no file
    std::map<std::string, std::string> environment;
    ConsentRegion region;
    bool analytics;
    const char* endpoint;
    bool warns;
};

class PrivacySettingsTest : public ::testing::TestWithParam<Case> {};

TEST_P(PrivacySettingsTest, ReadsTheFileThenTheEnvironmentAndKeepsDefaultsForBadValues) {
    const Case& c = GetParam();
    platform::testing::TempFolder folder;
    const auto file = folder.Path() / "privacy.json";
    // With a null text no file is created, so Load gets the path of a missing file, which must not
    // cause a warning.
    if (c.file) std::ofstream(file) << c.file;
    platform::LogCapture log;
    const PrivacySettings s =
        PrivacySettings::Load(file, [&](const std::string& name) -> std::optional<std::string> {
            // An unset variable is returned as nullopt, which keeps it distinct from one set to an
            // empty string. The real environment is never read through this function, so the
            // machine's own variables can't change a result by way of it.
            auto it = c.environment.find(name);
            if (it == c.environment.end()) return std::nullopt;
            return it->second;
        });
    EXPECT_EQ(s.consentRegion, c.region);
    EXPECT_EQ(s.analytics, c.analytics);
    EXPECT_EQ(s.analyticsEndpoint, c.endpoint);
    // Checks only whether there was a warning, not how many; the wrongTypes row has three bad
    // values in one file.
    EXPECT_EQ(log.Count(platform::LogLevel::Warning, "privacy settings") > 0, c.warns);
    // The rejected endpoints in the table contain "k3y". A warning may say that a value was
    // refused but must not repeat it, as an address can carry a key.
    for (const auto& line : log.Lines())
        EXPECT_EQ(line.text.find("k3y"), std::string::npos) << line.text;
}

const Case kCases[] = {
    {"nothing", nullptr, {}, ConsentRegion::Ask, true, "", false},
    {"file",
     R"({"consentRegion":"outside","analytics":false,"analyticsEndpoint":"https://s.example/c"})",
     {},
     ConsentRegion::Outside,
     false,
     "https://s.example/c",
     false},
    {"environmentWins",
     R"({"consentRegion":"outside","analytics":false})",
     {{"HANGMAN_CONSENT_REGION", "ask"}, {"HANGMAN_ANALYTICS", "on"}},
     ConsentRegion::Ask,
     true,
     "",
     false},
    {"notJson", "{consentRegion", {}, ConsentRegion::Ask, true, "", true},
    {"wrongTypes",
     R"({"consentRegion":1,"analytics":"yes","analyticsEndpoint":[]})",
     {},
     ConsentRegion::Ask,
     true,
     "",
     true},
    {"unknownRegion", R"({"consentRegion":"mars"})", {}, ConsentRegion::Ask, true, "", true},
    {"endpointNotWeb",
     nullptr,
     {{"HANGMAN_ANALYTICS_ENDPOINT", "file:///etc/k3y"}},
     ConsentRegion::Ask,
     true,
     "",
     true},
    {"endpointWithSpaces",
     nullptr,
     {{"HANGMAN_ANALYTICS_ENDPOINT", "https://a b/?k3y"}},
     ConsentRegion::Ask,
     true,
     "",
     true},
    {"analyticsOffByEnvironment",
     nullptr,
     {{"HANGMAN_ANALYTICS", "off"}},
     ConsentRegion::Ask,
     false,
     "",
     false},
};

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores, or GoogleTest rejects it.
INSTANTIATE_TEST_SUITE_P(Settings, PrivacySettingsTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
