// The player's record as the whole game sends it: the session's score and identity.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "online/DatabaseManager.h"
#include "online/LeaderboardController.h"
#include "platform/core/Log.h"
#include "platform/net/ScriptedHttpClient.h"
#include "tests/support/GameFixture.h"

namespace {

using platform::LogCapture;

// Runs the launched game with a scripted HTTP client in place of the network. The controller sits
// on the game's own object, so what it sends comes from real session state.
class LeaderboardSendTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        Launch();
        platform::net::OnlineSettings settings;
        settings.databaseRoot = "https://db.example/";
        DatabaseManager::SetSettings(settings);
        DatabaseManager::SetHttpClient(&http);
        // The user is put in place directly, so no sign-up request mixes with the requests the
        // tests count.
        LoginAnon user;
        user.localId = "u1";
        user.idToken = "T1";
        DatabaseManager::SetNewUser(user);
        controller = &Game().gameObject().AddComponent<LeaderboardController>();
    }
    // DatabaseManager keeps the client in shared state, so the pointer is cleared before the
    // fixture's own client is destroyed.
    void TearDown() override {
        DatabaseManager::SetHttpClient(nullptr);
        Shutdown();
    }
    // Returns how often the callback ran, with its last error left in lastError. The callback
    // refers to the local counter, so a test scripts the answer beforehand and the poll here
    // delivers it before the counter goes out of scope.
    int Send() {
        int calls = 0;
        controller->Send_TopScore(
            [&](const std::optional<std::string>& error, const platform::net::HttpResponse&) {
                ++calls;
                lastError = error;
            });
        http.Poll();
        return calls;
    }

    platform::net::ScriptedHttpClient http;
    LeaderboardController* controller = nullptr;
    std::optional<std::string> lastError;
};

// A missing nickname ends the send silently: the callback does not run at all, unlike the missing
// sign-in below, which is reported.
TEST_F(LeaderboardSendTest, WithoutANicknameNothingIsSent) {
    EXPECT_EQ(Send(), 0);
    EXPECT_TRUE(http.Requests().empty());
}

TEST_F(LeaderboardSendTest, TheRecordCarriesTheSessionsScoreAndIdentityInOrder) {
    Store().SetString("nickName", "Ann");
    // A won round with a full chest meter pays the chest screen's score.
    PressPlay();
    SetChestMeter(3);
    TapAnswer();
    Run(8);
    const int score = Game().GetTopScore();
    // A score above 0 is required, or the comparison with the sent body could pass on a default
    // value.
    ASSERT_GT(score, 0);
    // The win itself reported the new total to the board; that send is answered and set aside.
    ASSERT_EQ(http.RequestsTo("LB_TopScores/u1.json").size(), 1u);
    http.Answer("LB_TopScores/u1.json", 200, "{}");
    http.Poll();
    // After this the request list holds only what Send adds, which the count of one below relies
    // on.
    http.ClearRequests();
    LogCapture log;
    http.Answer("LB_TopScores/u1.json", 200, R"({"userID":"u1"})");
    EXPECT_EQ(Send(), 1);
    EXPECT_EQ(lastError, std::nullopt);
    ASSERT_EQ(http.Requests().size(), 1u);
    const auto& request = http.Requests()[0];
    EXPECT_EQ(request.method, platform::net::HttpMethod::Put);
    EXPECT_EQ(request.url, "https://db.example/LB_TopScores/u1.json?auth=T1");
    // The ordered JSON type keeps the fields as they were written. The default type would sort
    // them by name and hide their order.
    const auto body = nlohmann::ordered_json::parse(request.body);
    std::vector<std::string> keys;
    for (const auto& [key, value] : body.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"userID", "userName", "userCountry", "userPlatform",
                                              "score", "date", "Ranking"}));
    EXPECT_EQ(body["userID"], "u1");
    EXPECT_EQ(body["userName"], "Ann");
    EXPECT_EQ(body["userPlatform"], "Linux");
    EXPECT_FALSE(body["userCountry"].get<std::string>().empty());
    EXPECT_EQ(body["score"], score);
    EXPECT_FALSE(body["date"].get<std::string>().empty());
    EXPECT_EQ(body["Ranking"], 0);
    EXPECT_TRUE(log.Contains(R"(Data Sent response {"userID":"u1"})"));
}

// The reported error joins the HTTP status with the error text from the answer's body.
TEST_F(LeaderboardSendTest, ARefusedSendReportsTheError) {
    Store().SetString("nickName", "Ann");
    http.Answer("LB_TopScores/u1.json", 401, R"({"error":"Permission denied"})");
    EXPECT_EQ(Send(), 1);
    EXPECT_EQ(lastError, "HTTP 401: Permission denied");
}

TEST_F(LeaderboardSendTest, BeforeTheSignInNothingIsSentAndTheCallerHearsWhy) {
    Store().SetString("nickName", "Ann");
    // The nickname is present, so the missing user alone stops the send. The callback still runs
    // once, with an error, and no request goes out.
    DatabaseManager::CurrentUser.reset();
    EXPECT_EQ(Send(), 1);
    EXPECT_TRUE(lastError.has_value());
    EXPECT_TRUE(http.Requests().empty());
}

}  // namespace
