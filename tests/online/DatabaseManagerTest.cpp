/*
 * Checks the static DatabaseManager against scripted HTTP answers: sign-up, token refresh, address
 * building, record parsing and callbacks. A test sets an answer with http.Answer or http.Fail,
 * calls the manager and then runs Poll, which delivers the answer. The user lives both in the
 * static CurrentUser and in the store under kAuthKey, so rounds that must start from a stored
 * record reset the one and write the other. Answers that are valid JSON and answers that are not
 * take different readers, and both are covered.
 */
#include "online/DatabaseManager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "online/TopScore.h"
#include "platform/core/Log.h"
#include "tests/online/OnlineFixture.h"

namespace {

using platform::LogCapture;
using platform::net::HttpMethod;
using testing_support::OnlineFixture;

class DatabaseManagerTest : public OnlineFixture {
protected:
    // Reads the record back from the store, so checks on it cover what was saved, not what is in
    // memory.
    LoginAnon Stored() {
        return nlohmann::json::parse(store.GetString(DatabaseManager::kAuthKey)).get<LoginAnon>();
    }
    // lastRefresh is in seconds on the scale of clockSec. The refresh token is fixed at R1, which
    // the expected body of a refresh request repeats.
    void StoreUser(const std::string& id, const std::string& token, double lastRefresh) {
        LoginAnon user;
        user.idToken = token;
        user.refreshToken = "R1";
        user.localId = id;
        user.LastRefresh = lastRefresh;
        store.SetString(DatabaseManager::kAuthKey, user.ToString());
    }
};

TEST_F(DatabaseManagerTest, InitWithoutAStoredUserSignsUpAndStoresTheRecord) {
    LogCapture log;
    http.Answer(kSignUp, 200, SignUpAnswer("u1", "T1"));
    DatabaseManager::Init();
    ASSERT_EQ(http.Requests().size(), 1u);
    const auto& request = http.Requests()[0];
    EXPECT_EQ(request.method, HttpMethod::Post);
    EXPECT_EQ(request.url,
              "https://auth.example/identitytoolkit/v3/relyingparty/signupNewUser?key=KEY123");
    EXPECT_EQ(request.body, "");
    EXPECT_FALSE(DatabaseManager::CurrentUser);  // the answer comes on Poll

    Poll();
    EXPECT_EQ(DatabaseManager::GetUserID(), "u1");
    EXPECT_TRUE(DatabaseManager::IsAuthenticated());
    EXPECT_TRUE(log.Contains("Authentificated"));
    const LoginAnon stored = Stored();
    EXPECT_EQ(stored.localId, "u1");
    EXPECT_EQ(stored.idToken, "T1");
    EXPECT_EQ(stored.refreshToken, "R1");
    EXPECT_EQ(stored.kind, "identitytoolkit#SignupNewUserResponse");
    EXPECT_DOUBLE_EQ(stored.LastRefresh, clockSec);
}

TEST_F(DatabaseManagerTest, TheTokenIsRefreshedOnceItIs3000SecondsOld) {
    // The two ages sit on the edge of the limit: at 2999 s Init sends nothing, at 3000 s it asks
    // for a new token. No answer is scripted, as the request alone is checked.
    for (const auto& [age, refreshes] : {std::pair{2999.0, false}, {3000.0, true}}) {
        SCOPED_TRACE(age);
        // CurrentUser is static; without the reset Init could go on with the user from the round
        // before and not read the new record.
        DatabaseManager::CurrentUser.reset();
        http.ClearRequests();
        StoreUser("u1", "T1", clockSec - age);
        DatabaseManager::Init();
        EXPECT_EQ(http.Requests().size(), refreshes ? 1u : 0u);
        if (!refreshes) continue;
        const auto& request = http.Requests()[0];
        EXPECT_EQ(request.url, "https://token.example/v1/token?key=KEY123");
        EXPECT_EQ(request.body, "grant_type=refresh_token&refresh_token=R1");
        EXPECT_EQ(request.contentType, "application/x-www-form-urlencoded");
    }
}

TEST_F(DatabaseManagerTest, ARefreshKeepsTheUserIdWhateverTheAnswerSays) {
    LogCapture log;
    StoreUser("u1", "T1", clockSec - 4000);
    // The record is 4000 s old, past 3000, so Init refreshes. The answer names another user, and
    // its tokens are taken while its id is not.
    http.Answer(kToken, 200, RefreshAnswer("someone-else", "T2", "R2"));
    DatabaseManager::Init();
    Poll();
    ASSERT_TRUE(DatabaseManager::CurrentUser);
    EXPECT_EQ(DatabaseManager::GetUserID(), "u1");
    EXPECT_EQ(DatabaseManager::CurrentUser->idToken, "T2");
    EXPECT_EQ(DatabaseManager::CurrentUser->refreshToken, "R2");
    EXPECT_EQ(Stored().idToken, "T2");
    EXPECT_EQ(Stored().localId, "u1");
    EXPECT_DOUBLE_EQ(Stored().LastRefresh, clockSec);
    EXPECT_TRUE(log.Contains("Refreshed Token"));
}

// A refused refresh token is dead: the next Init signs up anew. A busy or broken service says
// nothing about the token, so the sign-in is kept and tried again at the next Init.
TEST_F(DatabaseManagerTest, OnlyARefusedRefreshTokenEndsTheSignIn) {
    struct Case {
        long status;
        std::string body;
        bool signsUpAgain;
    };
    // Two rows share status 400 and end differently, so the status alone doesn't decide:
    // INVALID_REFRESH_TOKEN ends the sign-in, API_KEY_INVALID keeps it, as do the 429 and 503
    // rows.
    for (const Case& c :
         {Case{400, R"({"error":{"code":400,"message":"INVALID_REFRESH_TOKEN"}})", true},
          Case{429, R"({"error":{"code":429,"message":"TOO_MANY_ATTEMPTS_TRY_LATER"}})", false},
          Case{503, "<html><body>Service Unavailable</body></html>", false},
          Case{400, R"({"error":{"code":400,"message":"API_KEY_INVALID"}})", false}}) {
        SCOPED_TRACE(c.body);
        DatabaseManager::CurrentUser.reset();
        StoreUser("u1", "T1", clockSec - 4000);
        http.Answer(kToken, c.status, c.body);
        DatabaseManager::Init();
        Poll();
        ASSERT_TRUE(DatabaseManager::CurrentUser);
        EXPECT_EQ(DatabaseManager::GetUserID(), "u1");
        // A refused token empties idToken but leaves the user id in CurrentUser, so the id alone
        // does not show that the sign-in still holds.
        EXPECT_EQ(DatabaseManager::CurrentUser->idToken, c.signsUpAgain ? "" : "T1");
        // Cleared so that the counts below belong to the second Init. A kept token is still 4000 s
        // old, which is why that Init tries the refresh again.
        http.ClearRequests();
        DatabaseManager::Init();
        EXPECT_EQ(http.RequestsTo(kSignUp).size(), c.signsUpAgain ? 1u : 0u);
        EXPECT_EQ(http.RequestsTo(kToken).size(), c.signsUpAgain ? 0u : 1u);
        // The second Init left a request without an answer; it is dropped so the next round's Poll
        // can't deliver it.
        http.CancelAll();
    }
}

TEST_F(DatabaseManagerTest, ASignUpWithoutAnyAnswerChangesNothing) {
    http.Fail(kSignUp, "Could not connect to server");
    bool called = false;
    // A transport failure does not run this callback, so a caller can't wait on it.
    DatabaseManager::SignInAnonymous([&](const LoginAnon&) { called = true; });
    Poll();
    EXPECT_FALSE(called);
    EXPECT_FALSE(DatabaseManager::CurrentUser);
    EXPECT_FALSE(store.HasKey(DatabaseManager::kAuthKey));
}

TEST_F(DatabaseManagerTest, DataBaseUrlCarriesTheTokenOnlyForASignedInUser) {
    EXPECT_EQ(DatabaseManager::DataBaseURL("LB_TopScores", "", true),
              "https://db.example/LB_TopScores.json");
    SignIn("u1", "T1");
    EXPECT_EQ(DatabaseManager::DataBaseURL("LB_TopScores", "", true),
              "https://db.example/LB_TopScores.json?auth=T1");
    EXPECT_EQ(DatabaseManager::DataBaseURL("LB_TopScores", "", false),
              "https://db.example/LB_TopScores.json");
    // The token joins with & after an existing query and with ? otherwise.
    EXPECT_EQ(DatabaseManager::DataBaseURL("LB_TopScores", "?limitToLast=5", true),
              "https://db.example/LB_TopScores.json?limitToLast=5&auth=T1");
    EXPECT_EQ(DatabaseManager::DataBaseURL("", "", true), "https://db.example/.json?auth=T1");
}

// Answers that are not JSON as a whole go through the hand-written reader. Each case is one its
// first form read wrongly.
TEST_F(DatabaseManagerTest, TheHandReaderTakesNamesWholeAndValuesWhole) {
    struct Case {
        const char* what;
        std::string answer;
        std::string idToken, localId, refreshToken;
    };
    // Each row lacks its closing brace, so it is not JSON as a whole. A value cut before its
    // closing quote comes out empty, not as the part that arrived: AMf-cut gives an empty
    // refreshToken. Bytes that are not UTF-8 also empty their own field and leave the others.
    const Case cases[] = {
        {"a value holding another field's name",
         R"({"localId":"idToken-7","idToken":"T7","refreshToken":"R7")", "T7", "idToken-7", "R7"},
        {"a comma inside a value", R"({"idToken":"T,8","localId":"u8","refreshToken":"R8")", "T,8",
         "u8", "R8"},
        {"a colon, a space and a brace inside a value",
         R"({"idToken":"a:b c}d","localId":"u9","refreshToken":"R9")", "a:b c}d", "u9", "R9"},
        {"a name that only contains a field's name",
         R"({"idToken":"T10","oldidToken":"X","localId":"u10","refreshToken":"R10")", "T10", "u10",
         "R10"},
        {"an answer cut inside a value",
         R"({"kind":"k","idToken":"T11","localId":"u11","refreshToken":"AMf-cut)", "T11", "u11",
         ""},
        {"an escaped quote", R"({"idToken":"T\"12","localId":"u12","refreshToken":"R12" trailing)",
         "T\"12", "u12", "R12"},
        // Found by fuzzing: the record could not be stored, and the game stopped on it.
        {"bytes that are not UTF-8 in a value",
         "{\"idToken\":\"T13\",\"refreshToken\":\"\xff\xfe\",\"localId\":\"u13\" cut", "T13", "u13",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        http.Answer(kSignUp, 200, c.answer);
        // The user from the round before is still in CurrentUser, so a field the sign-up failed to
        // replace would show here as an old value.
        DatabaseManager::SignInAnonymous(nullptr);
        Poll();
        ASSERT_TRUE(DatabaseManager::CurrentUser);
        EXPECT_EQ(DatabaseManager::CurrentUser->idToken, c.idToken);
        EXPECT_EQ(DatabaseManager::CurrentUser->localId, c.localId);
        EXPECT_EQ(DatabaseManager::CurrentUser->refreshToken, c.refreshToken);
    }
}

TEST_F(DatabaseManagerTest, TheHandReaderOfARefreshTellsIdTokenFromItsLookalikes) {
    StoreUser("u1", "T1", clockSec - 4000);
    // Cut short, so not JSON; the refresh token's value mentions "id_token".
    http.Answer(
        kToken, 200,
        R"({"refresh_token":"R-id_token-2","user_id":"u1","id_token":"T2","expires_in":"3600")");
    DatabaseManager::Init();
    Poll();
    ASSERT_TRUE(DatabaseManager::CurrentUser);
    EXPECT_EQ(DatabaseManager::CurrentUser->idToken, "T2");
    EXPECT_EQ(DatabaseManager::CurrentUser->refreshToken, "R-id_token-2");
    EXPECT_EQ(DatabaseManager::CurrentUser->expiresIn, "3600");
}

TEST_F(DatabaseManagerTest, AStoredRecordThatCannotBeReadIsNotASignIn) {
    // Four ways to fail: not JSON, JSON but no object, a field of the wrong type, and an object
    // with a user id but no tokens.
    for (const char* text : {"not json", "[1,2]", R"({"localId":5})", R"({"localId":"u1"})"}) {
        SCOPED_TRACE(text);
        DatabaseManager::CurrentUser.reset();
        store.SetString(DatabaseManager::kAuthKey, text);
        EXPECT_FALSE(DatabaseManager::IsAuthenticated());
    }
}

struct Board {
    const char* what;
    std::string answer;
    std::vector<std::string> names;  // userName of each record read, in order
    int failures;                    // "Failed to parse JSON" lines
};

// Needs no online fixture, since GetObjectsFromString works on the text alone.
class RecordReaderTest : public ::testing::TestWithParam<Board> {};

TEST_P(RecordReaderTest, ReadsTheRecordsItCanAndLogsEachItCannot) {
    const Board& b = GetParam();
    LogCapture log;
    const auto records = DatabaseManager::GetObjectsFromString<TopScore>(b.answer, "date");
    std::vector<std::string> names;
    for (const auto& r : records)
        names.push_back(r.userName);
    EXPECT_EQ(names, b.names);
    EXPECT_EQ(log.Count(platform::LogLevel::Warning, "Failed to parse JSON"), b.failures);
}

// Builds one record as text. name goes in unescaped, so it must not hold quotes or backslashes,
// and extra needs its own leading comma. The date holds a comma and colons that are not
// separators.
std::string Record(const std::string& name, int score, const std::string& extra = "") {
    return R"({"userID":"id-)" + name + R"(","userName":")" + name + R"(","score":)" +
           std::to_string(score) + R"(,"date":"12/24/26, 1:00:00 PM")" + extra + "}";
}

// The first two boards hold the same three good records and give the same result, one through the
// hand reader (an absent score breaks the JSON) and one as valid JSON (the score is text). In the
// order case, a walk by sorted key would give Al, Mo, Zed. A score of 1e12 is past 2147483647, the
// top of a 32-bit int, so that record counts as a failure while Ann is still read.
INSTANTIATE_TEST_SUITE_P(
    Answers, RecordReaderTest,
    ::testing::Values(
        Board{"three records and one cut short (the answer is not JSON)",
              "{\"a\":" + Record("Ann", 5) + ",\"b\":" + Record("Bob", 9) +
                  R"(,"x":{"userName":"Bad","score":,"date":"?"},"c":)" + Record("Cy", 1) + "}",
              {"Ann", "Bob", "Cy"},
              1},
        Board{"three records and one of the wrong shape (the answer is JSON)",
              "{\"a\":" + Record("Ann", 5) + ",\"b\":" + Record("Bob", 9) +
                  R"(,"x":{"userName":"Bad","score":"lots","date":"?"},"c":)" + Record("Cy", 1) +
                  "}",
              {"Ann", "Bob", "Cy"},
              1},
        Board{"a brace inside a string stays in its record",
              "{\"a\":" + Record("{Ann}", 5) + ",\"b\":" + Record("B}o{b", 9) + "}",
              {"{Ann}", "B}o{b"},
              0},
        Board{"answer order, not key order",
              "{\"z\":" + Record("Zed", 1) + ",\"a\":" + Record("Al", 2) +
                  ",\"m\":" + Record("Mo", 3) + "}",
              {"Zed", "Al", "Mo"},
              0},
        Board{"an empty node", "null", {}, 0}, Board{"an empty answer", "", {}, 0},
        Board{"an object without records", R"({"error":"Permission denied"})", {}, 0},
        Board{"a page instead of JSON",
              "<html><head><title>502 Bad Gateway</title></head></html>",
              {},
              0},
        Board{"a score beyond int is a broken record",
              "{\"a\":" + Record("Ann", 5) + R"(,"b":{"userName":"Big","score":1e12,"date":"x"}})",
              {"Ann"},
              1}));

TEST_F(DatabaseManagerTest, CallbacksCarryTheErrorTheAnswerAndTheParsedBody) {
    struct Case {
        long status;
        std::string body;
        std::string transportError;
        std::optional<std::string> error;
        bool parsed;
    };
    // A body of null is a success with nothing parsed, a refusal joins status and message into
    // "HTTP 401: Permission denied", and a transport failure gives status 0 and its own text.
    const Case cases[] = {
        {200, Record("Ann", 5), "", std::nullopt, true},
        {200, "null", "", std::nullopt, false},
        {401, R"({"error":"Permission denied"})", "", "HTTP 401: Permission denied", false},
        {0, "", "Operation timed out", "Operation timed out", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body + c.transportError);
        if (c.transportError.empty())
            http.Answer("LB_TopScores", c.status, c.body);
        else
            http.Fail("LB_TopScores", c.transportError);
        // Two layers of optional: the outer one says that the callback ran, the inner one whether
        // there was an error.
        std::optional<DatabaseManager::Error> error;
        std::optional<TopScore> body;
        long status = -1;
        DatabaseManager::Put<TopScore>(
            DatabaseManager::DataBaseURL("LB_TopScores/u1", "", true), Record("Ann", 5),
            [&](const DatabaseManager::Error& e, const DatabaseManager::Response& r,
                const std::optional<TopScore>& t) {
                error = e;
                status = r.status;
                body = t;
            });
        Poll();
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(*error, c.error);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(body.has_value(), c.parsed);
        if (body) {
            EXPECT_EQ(body->userName, "Ann");
        }
    }
}

TEST_F(DatabaseManagerTest, AFailedQueryCallsNothingBack) {
    // Unlike Put, whose callback gets the error, a query answered with 500 does not call back at
    // all.
    http.Answer("LB_TopScores", 500, R"({"error":"boom"})");
    bool called = false;
    DatabaseManager::GetQueryArray<TopScore>(DatabaseManager::DataBaseURL("LB_TopScores", "", true),
                                             "date", [&](std::vector<TopScore>) { called = true; });
    Poll();
    EXPECT_FALSE(called);
}

TEST_F(DatabaseManagerTest, TheSessionPutsTheClientBackAsBefore) {
    SignIn();
    ASSERT_TRUE(DatabaseManager::IsNetworkReachable());
    // Ending the session clears the static user and the HTTP client and puts basePath back, so the
    // request further down is logged and not sent.
    session.reset();
    EXPECT_FALSE(DatabaseManager::CurrentUser);
    EXPECT_FALSE(DatabaseManager::IsNetworkReachable());
    EXPECT_EQ(DatabaseManager::basePath, "http://127.0.0.1:47821/");
    LogCapture log;
    DatabaseManager::Delete(DatabaseManager::DataBaseURL("LB_TopScores/u1", "", true), nullptr);
    EXPECT_TRUE(log.Contains("no HTTP client"));
    EXPECT_TRUE(http.RequestsTo("u1.json").empty());
}

}  // namespace
