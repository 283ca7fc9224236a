// The database client over the real HTTP client, against a server on loopback that answers
// what a misconfigured proxy or a broken server would.
#include <gtest/gtest.h>

#include "online/DatabaseManager.h"
#include "online/TopScore.h"
#include "platform/core/Log.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/storage/PreferenceStore.h"
#include "services/ControllerSession.h"
#include "tests/platform/net/LoopbackServer.h"
#include "tests/platform/storage/TempFolder.h"

namespace {

using platform::LogCapture;

// Joins the static DatabaseManager to a real CurlHttpClient and points its database root at the
// loopback server.
class DatabaseManagerCurlTest : public ::testing::Test {
protected:
    DatabaseManagerCurlTest() : store(folder.Path() / "prefs.db") {
        // No status is set, so httplib answers 200 and the client sees a success whose body is a
        // page. The braces and the word date in it could mislead a reader that cuts out records by
        // braces.
        server.server.Get(
            "/LB_TopScores.json", [](const httplib::Request&, httplib::Response& res) {
                res.set_content("<html><body><h1>502 Bad Gateway</h1>{date}</body></html>",
                                "text/html");
            });
        server.server.Get("/LB_lvl1.json", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(
                R"({"a":{"userName":"Ann","score":3,"date":"d"},"b":{"userName":"B{o}b","score":4,"date":"d"}})",
                "application/json");
        });
        server.Start();
        ZYR::ControllerSession::Parts parts;
        parts.options = &store;
        session = std::make_unique<ZYR::ControllerSession>(std::move(parts));
        platform::net::OnlineSettings settings;
        settings.databaseRoot = server.Url("/");
        DatabaseManager::SetSettings(settings);
        DatabaseManager::SetHttpClient(&http);
    }
    // Ending the session drops the manager's pointer to http, so this comes before the members are
    // destroyed.
    ~DatabaseManagerCurlTest() override { session.reset(); }

    // Answers arrive through Poll, so a test has to keep polling. After 20 s it gives up and
    // returns, so a missing answer fails the test's own checks and does not hang the run.
    void PollUntil(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < until) {
            http.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    platform::net::testing::LoopbackServer server;
    // store opens a file in this folder, and members are built in order of declaration, so folder
    // has to stay ahead of store.
    platform::testing::TempFolder folder;
    platform::PreferenceStore store;
    platform::net::CurlHttpClient http;
    std::unique_ptr<ZYR::ControllerSession> session;
};

TEST_F(DatabaseManagerCurlTest, APageInsteadOfJsonGivesNoRecordsAndSaysSo) {
    LogCapture log;
    std::optional<std::vector<TopScore>> records;
    DatabaseManager::GetQueryArray<TopScore>(DatabaseManager::DataBaseURL("LB_TopScores", "", true),
                                             "date", [&](std::vector<TopScore> r) { records = r; });
    // body stays empty when the test passes, so a separate flag has to say that the callback ran.
    bool typed = false;
    std::optional<TopScore> body;
    DatabaseManager::Get<TopScore>(
        DatabaseManager::DataBaseURL("LB_TopScores", "", true),
        [&](const DatabaseManager::Error&, const DatabaseManager::Response&,
            const std::optional<TopScore>& t) {
            typed = true;
            body = t;
        });
    PollUntil([&] { return records && typed; });
    ASSERT_TRUE(records);
    // An empty list, not a missing one: a page with status 200 still calls the query back.
    EXPECT_TRUE(records->empty());
    EXPECT_TRUE(typed);
    EXPECT_FALSE(body);
    EXPECT_TRUE(log.Contains("not JSON"));
}

TEST_F(DatabaseManagerCurlTest, ABoardComesWholeOverTheWire) {
    std::optional<std::vector<TopScore>> records;
    DatabaseManager::GetQueryArray<TopScore>(DatabaseManager::DataBaseURL("LB_lvl1", "", true),
                                             "date", [&](std::vector<TopScore> r) { records = r; });
    PollUntil([&] { return records.has_value(); });
    ASSERT_TRUE(records);
    ASSERT_EQ(records->size(), 2u);
    EXPECT_EQ((*records)[1].userName, "B{o}b");
}

}  // namespace
