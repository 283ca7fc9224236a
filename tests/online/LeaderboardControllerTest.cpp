/*
 * Feeds scripted HTTP answers to the leaderboard controller and checks what it announces and
 * keeps. A fetch asks for the top rows and for the player's own record, merges the two, sorts them
 * by falling score, stores the result in Boards and raises BoardFetched. If the database cannot
 * order the board, the whole board is read instead. Tests sign in and script the answers before
 * they fetch, and answers arrive only when Frames polls the client.
 */
#include "online/LeaderboardController.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "tests/online/OnlineFixture.h"

namespace {

using platform::LogCapture;
using testing_support::OnlineFixture;

// The %22 pairs are encoded quotation marks around the field name. The database sorts ascending,
// so limitToLast keeps the 100 highest scores.
constexpr const char* kTopQuery = "LB_TopScores.json?orderBy=%22score%22&limitToLast=100&auth=T1";
constexpr const char* kOwn = "LB_TopScores/u1.json?auth=T1";
constexpr const char* kWhole = "LB_TopScores.json?auth=T1";

// The id is pasted into the JSON without escaping, so it must be plain text. The name becomes n-
// plus the id, and the score is written as a number, as a valid record needs.
std::string Record(const std::string& id, int score) {
    return R"({"userID":")" + id + R"(","userName":"n-)" + id + R"(","userCountry":"English",)" +
           R"("userPlatform":"Linux","score":)" + std::to_string(score) +
           R"(,"date":"12/24/26, 1:00:00 PM","Ranking":0})";
}

class LeaderboardControllerTest : public OnlineFixture {
protected:
    LeaderboardControllerTest() {
        controller = &engine.CreateScene("Main")
                          .Root()
                          .CreateChild("Leaderboard")
                          .AddComponent<LeaderboardController>();
        // The event belongs to the class and not to one controller, so the fixture can subscribe
        // without going through the instance.
        LeaderboardController::BoardFetched.Add(
            this, [this](const std::string& board, const std::vector<TopScore>& scores) {
                fetched.push_back({board, scores});
            });
    }
    // The tick comes before the poll, so a request sent during a tick can be answered within the
    // same frame.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Tick(1.0f / 60);
            http.Poll();
        }
    }
    std::vector<std::string> Ids(const std::vector<TopScore>& scores) {
        std::vector<std::string> ids;
        for (const auto& s : scores)
            ids.push_back(s.userID);
        return ids;
    }

    platform::Engine engine;
    LeaderboardController* controller = nullptr;
    std::vector<std::pair<std::string, std::vector<TopScore>>> fetched;
};

TEST_F(LeaderboardControllerTest, SignsInOnlyOnceTheNetworkAnswers) {
    http.reachable = false;
    http.Answer(kSignUp, 200, SignUpAnswer("u1", "T1"));
    // Three seconds pass without a network. The sign-up answer is already scripted, so the silence
    // comes from the controller holding back.
    Frames(60 * 3);
    EXPECT_TRUE(http.Requests().empty());
    http.reachable = true;
    Frames(70);  // the next try comes within the second
    EXPECT_EQ(http.RequestsTo(kSignUp).size(), 1u);
    EXPECT_EQ(DatabaseManager::GetUserID(), "u1");
    // Two more seconds would be enough for further tries if the sign-in did not end them.
    Frames(120);
    EXPECT_EQ(http.RequestsTo(kSignUp).size(), 1u);  // and stops trying
}

TEST_F(LeaderboardControllerTest, ABoardIsItsTopRowsAndThePlayersOwnRecordBestFirst) {
    SignIn();
    // The rows arrive unsorted as 20, 50 and 35, and the row x has text where its score should be,
    // so it is dropped. The player's own 3 is not among them and joins from the second answer,
    // giving a, c, b, u1.
    http.Answer(kTopQuery, 200,
                "{\"b\":" + Record("b", 20) + ",\"a\":" + Record("a", 50) +
                    R"(,"x":{"userName":"broken","score":"high","date":"?"},"c":)" +
                    Record("c", 35) + "}");
    http.Answer(kOwn, 200, Record("u1", 3));
    controller->GetLeaderboard_TopScore();
    Frames(1);
    ASSERT_EQ(fetched.size(), 1u);
    EXPECT_EQ(fetched[0].first, "LB_TopScores");
    EXPECT_EQ(Ids(fetched[0].second), (std::vector<std::string>{"a", "c", "b", "u1"}));
    EXPECT_EQ(Ids(controller->Boards["LB_TopScores"].Scores), Ids(fetched[0].second));
    EXPECT_DOUBLE_EQ(controller->Boards["LB_TopScores"].LastFetched, clockSec);
    // The ordered query worked, so the costlier read of the whole board must not happen.
    EXPECT_TRUE(http.RequestsTo(kWhole).empty());
}

TEST_F(LeaderboardControllerTest, ThePlayersRecordAmongTheTopRowsIsShownOnce) {
    SignIn();
    // The player's record comes in both answers with the same id and must be merged into one row,
    // here below the 50 of a.
    http.Answer(kTopQuery, 200, "{\"u1\":" + Record("u1", 40) + ",\"a\":" + Record("a", 50) + "}");
    http.Answer(kOwn, 200, Record("u1", 40));
    controller->GetLeaderboard_TopScore();
    Frames(1);
    ASSERT_EQ(fetched.size(), 1u);
    EXPECT_EQ(Ids(fetched[0].second), (std::vector<std::string>{"a", "u1"}));
}

// The 400 answer names a missing index, and that leads to a further request for the whole board.
// Two frames are run because this request is sent only once the first answer is in. The rows are
// then sorted locally, 2 before 1.
TEST_F(LeaderboardControllerTest, ADatabaseThatCannotOrderTheBoardIsReadWhole) {
    SignIn();
    http.Answer(
        kTopQuery, 400,
        R"({"error":"Index not defined, add \".indexOn\": \"score\", for path \"/LB_TopScores\", to the rules"})");
    http.Answer(kOwn, 200, "null");
    http.Answer(kWhole, 200, "{\"a\":" + Record("a", 1) + ",\"b\":" + Record("b", 2) + "}");
    controller->GetLeaderboard_TopScore();
    Frames(2);
    ASSERT_EQ(fetched.size(), 1u);
    EXPECT_EQ(Ids(fetched[0].second), (std::vector<std::string>{"b", "a"}));
}

// The player's own record arrives properly, but without the top rows it is not shown as a board.
// No entry is made in Boards either.
TEST_F(LeaderboardControllerTest, AFailedFetchAnnouncesNothing) {
    SignIn();
    http.Answer(kTopQuery, 500, R"({"error":"boom"})");
    http.Answer(kOwn, 200, Record("u1", 3));
    controller->GetLeaderboard_TopScore();
    Frames(2);
    EXPECT_TRUE(fetched.empty());
    EXPECT_TRUE(controller->Boards.empty());
}

TEST_F(LeaderboardControllerTest, AnEmptyBoardIsAnnouncedEmptyAndLogged) {
    SignIn();
    LogCapture log;
    // The database answers null for a path that holds no data. That is a successful fetch, so
    // listeners still get the event, with an empty list.
    http.Answer(kTopQuery, 200, "null");
    http.Answer(kOwn, 200, "null");
    controller->GetLeaderboard_TopScore();
    Frames(1);
    ASSERT_EQ(fetched.size(), 1u);
    EXPECT_TRUE(fetched[0].second.empty());
    EXPECT_TRUE(log.Contains("NO TOP SCORE FOUND"));
}

TEST_F(LeaderboardControllerTest, AnAnswerAfterTheControllerIsGoneIsDropped) {
    SignIn();
    http.Answer(kTopQuery, 200, "{\"a\":" + Record("a", 1) + "}");
    http.Answer(kOwn, 200, "null");
    controller->GetLeaderboard_StageScore(3);  // another board, same shape
    controller->GetLeaderboard_TopScore();
    // Both fetches are still unanswered here. The object is destroyed before the first poll, so
    // the answers find no controller to report to.
    controller->gameObject().Destroy();
    Frames(2);
    EXPECT_TRUE(fetched.empty());
}

TEST(LeaderboardSort, HigherScoresComeFirst) {
    TopScore low, high;
    low.score = 1;
    high.score = 2;
    // Equal scores give 0, and a positive result puts the first argument after the second, which
    // yields falling order.
    EXPECT_EQ(LeaderboardController::SortByScore(low, low), 0);
    EXPECT_EQ(LeaderboardController::SortByScore(low, high), 1);
    EXPECT_EQ(LeaderboardController::SortByScore(high, low), -1);
}

}  // namespace
