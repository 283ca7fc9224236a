/*
 * Tests the analytics record behind a real ControllerSession, with a scripted HTTP client for the
 * network and a temporary folder for the preferences and the written files. RunWith plays one
 * short session around a single event; the tests then look at what reached the files and the
 * client, once with analytics on and once with it off.
 */
#include "app/AnalyticsRecord.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/net/ScriptedHttpClient.h"
#include "platform/storage/PreferenceStore.h"
#include "services/ControllerSession.h"
#include "tests/platform/storage/TempFolder.h"
#include "tests/support/ConsentSeed.h"

namespace {

// A file that cannot be opened reads as an empty string, so a missing record fails the search for
// the event instead of stopping the test.
std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class AnalyticsRecordTest : public ::testing::Test {
protected:
    // A run with the record's sinks and a player who has agreed; one event, then the end.
    void RunWith(app::AnalyticsRecord& record, platform::net::HttpClient* client = nullptr) {
        platform::PreferenceStore store(folder.Path() / "preferences.sqlite");
        // The consent is stored before the session is built over the same store, so the session
        // starts with a player who has already agreed.
        testing_support::SeedConsentGiven(store);
        ZYR::ControllerSession::Parts parts;
        parts.options = &store;
        parts.analytics = record.Sinks();
        ZYR::ControllerSession session(std::move(parts));
        // The endpoint is connected before the event is raised and let go after the flush, while
        // the session is still alive, so the batch has somewhere to go.
        if (client) record.ConnectEndpoint(*client);
        ZYR::AnalyticsController::CustomEvent("StartLevel", "1");
        ZYR::AnalyticsController::Flush();
        record.DisconnectEndpoint();
    }
    platform::testing::TempFolder folder;
};

TEST_F(AnalyticsRecordTest, WritesBothFilesInTheDataFolderAndSendsTheLastBatchBeforeLettingGo) {
    platform::PrivacySettings settings;
    settings.analyticsEndpoint = "https://stats.example/collect";
    app::AnalyticsRecord record(folder.Path(), settings);
    platform::net::ScriptedHttpClient client;
    client.Answer("stats.example", 204, "");
    RunWith(record, &client);
    for (const char* file : {"engine.jsonl", "attribution.jsonl"})
        EXPECT_NE(Read(folder.Path() / "analytics" / file).find("\"name\":\"StartLevel\""),
                  std::string::npos)
            << file;
    // This must be an ASSERT, because the next check reads the first request and would index an
    // empty list.
    ASSERT_EQ(client.Requests().size(), 1u);
    EXPECT_NE(client.Requests()[0].body.find("StartLevel"), std::string::npos);
    // The answer was taken while the record let go (the batch was not abandoned): a later
    // request finds none left.
    bool answered = false;
    // The probe goes to the same host as the batch, so it would receive the one scripted answer if
    // the batch had left it unused.
    client.Send({platform::net::HttpMethod::Post, "https://stats.example/probe", "{}"},
                [&](const platform::net::HttpResponse&) { answered = true; });
    client.Poll();
    EXPECT_FALSE(answered);
}

TEST_F(AnalyticsRecordTest, AnalyticsOffInTheSettingsMakesNoFileAndSendsNothing) {
    platform::PrivacySettings settings;
    settings.analytics = false;
    // The endpoint is set and a client connected all the same, so the silence can come only from
    // the analytics switch.
    settings.analyticsEndpoint = "https://stats.example/collect";
    app::AnalyticsRecord record(folder.Path(), settings);
    platform::net::ScriptedHttpClient client;
    RunWith(record, &client);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "analytics"));
    EXPECT_TRUE(client.Requests().empty());
}

}  // namespace
