// Sign-up, refresh and the id tokens: who the server believes, and who it does not.
#include "server/Crypto.h"
#include "server/TokenSigner.h"
#include "tests/server/ServerFixture.h"

namespace server_testing {
namespace {

// Time in these tests is the fixture's _clock, which they move by hand, so tokens expire without
// any waiting.
class AuthTest : public ServerFixture {};

TEST_F(AuthTest, SignUpAnswersTheHostedShapeAndTheTokenWritesOwnRecord) {
    const auto answer = Client().Post("/identitytoolkit/v3/relyingparty/signupNewUser?key=local",
                                      "", "application/json");
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->status, 200);
    const json body = json::parse(answer->body);
    EXPECT_EQ(body["kind"], "identitytoolkit#SignupNewUserResponse");
    // The lifetime is a string and not a number, here and in the refresh answer; a client that
    // parses strings would break on a bare 3600.
    EXPECT_EQ(body["expiresIn"], "3600");
    const std::string id = body["localId"];
    EXPECT_EQ(id.size(), 28u);
    const std::string target = "/LB_TopScores/" + id + ".json" + Auth(body["idToken"]);
    // The write shows that the token stands for the id in the same answer, since the server takes
    // a record from its own user alone.
    ASSERT_EQ(Send("PUT", target, Record(id, 120).dump())->status, 200);
    EXPECT_EQ(Read("LB_TopScores/" + id)["score"], 120);
    // A second sign-up is another player.
    EXPECT_NE(SignUp().id, id);
}

TEST_F(AuthTest, RefreshKeepsTheUserAndItsNewTokenWorks) {
    const Account account = SignUp();
    // Still within the 3600 seconds of the first token. With the 1000 added below, the first token
    // is 4000 seconds old and the refreshed one 1000.
    _clock += 3000;
    const auto answer = Client().Post(
        "/v1/token?key=local", "grant_type=refresh_token&refresh_token=" + account.refreshToken,
        "application/x-www-form-urlencoded");
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->status, 200) << answer->body;
    const json body = json::parse(answer->body);
    EXPECT_EQ(body["user_id"], account.id);
    EXPECT_EQ(body["expires_in"], "3600");
    EXPECT_EQ(body["token_type"], "Bearer");
    // The refresh token is not replaced, so a client may keep the one it got at sign-up.
    EXPECT_EQ(body["refresh_token"], account.refreshToken);
    // The same token under two names, so a client may read either field.
    EXPECT_EQ(body["id_token"], body["access_token"]);
    _clock += 1000;  // the old token has expired by now; the new one has not
    const std::string path = "/LB_TopScores/" + account.id + ".json";
    EXPECT_EQ(Send("PUT", path + Auth(account.idToken), Record(account.id, 1).dump())->status, 401);
    EXPECT_EQ(Send("PUT", path + Auth(body["id_token"]), Record(account.id, 2).dump())->status,
              200);
}

TEST_F(AuthTest, BadRefreshesAreRefusedWithTheServiceErrors) {
    const Account account = SignUp();
    // Each case spoils one thing: a real token with one more letter, an empty token, and a real
    // token under the wrong grant type. The empty body lacks both fields and must be answered with
    // the grant type error, so that check comes first.
    const struct {
        std::string body, message;
    } cases[] = {
        {"grant_type=refresh_token&refresh_token=" + account.refreshToken + "x",
         "INVALID_REFRESH_TOKEN"},
        {"grant_type=refresh_token&refresh_token=", "MISSING_REFRESH_TOKEN"},
        {"grant_type=password&refresh_token=" + account.refreshToken, "INVALID_GRANT_TYPE"},
        {"", "INVALID_GRANT_TYPE"},
    };
    for (const auto& c : cases) {
        const auto answer =
            Client().Post("/v1/token?key=local", c.body, "application/x-www-form-urlencoded");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 400) << c.body;
        EXPECT_EQ(json::parse(answer->body)["error"]["message"], c.message) << c.body;
    }
}

// Tokens that must not open anything: each is tried on a read of the board and on a write of
// the victim's record, and nothing may be written.
TEST_F(AuthTest, ForgedExpiredAndOtherUsersTokensAreRefusedAndNothingIsWritten) {
    const Account victim = SignUp();
    const Account other = SignUp();
    const std::string path = "/LB_TopScores/" + victim.id + ".json";
    // The record that every case below must leave as it is; 500 differs from the 9 they try to
    // write.
    ASSERT_EQ(Send("PUT", path + Auth(victim.idToken), Record(victim.id, 500).dump())->status, 200);

    const std::string& token = victim.idToken;
    // A token is header.payload.signature, so the first and the last dot mark off the three parts.
    const size_t dot1 = token.find('.'), dot2 = token.rfind('.');
    const std::string header = token.substr(0, dot1);
    const std::string signature = token.substr(dot2 + 1);
    // Rebuilds a payload from the current _clock. It matches the signed one only while the clock
    // stands where it stood at sign-up, so the clock must not be moved before the cases are built.
    const auto payloadFor = [&](const std::string& id, int64_t lifetime = 3600) {
        return server::Crypto::Base64Url(
            json{{"user_id", id}, {"iat", _clock.load()}, {"exp", _clock.load() + lifetime}}
                .dump());
    };
    // The signed payload itself, so the tampered cases below differ from it by one field only.
    ASSERT_EQ(header + "." + payloadFor(victim.id) + "." + signature, token);
    std::string flipped = token;
    // The fifth character from the end lies inside the signature, where all six of its bits count.
    // Choosing B when it is already A makes sure that the text really changes.
    flipped[flipped.size() - 5] = flipped[flipped.size() - 5] == 'A' ? 'B' : 'A';
    // The same signature bytes written another way: the last letter of 32 bytes in base64 carries
    // two unused bits, and a reader that ignores them would take a token the server never made.
    static const std::string kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string respelt = token;
    // 32 bytes are 256 bits and 43 letters carry 258, so two are left over. Flipping the lowest
    // bit of the letter's index changes one of those two: A, index 0, becomes B, index 1, and the
    // decoded bytes stay the same.
    respelt.back() = kAlphabet[kAlphabet.find(respelt.back()) ^ 1];
    const auto strangerDir = FreshFolder("stranger");
    std::filesystem::create_directories(strangerDir);
    // A signer with a key file in a folder of its own, so its tokens have the right form but rest
    // on another secret.
    server::TokenSigner stranger(strangerDir / "secret.key", [](const std::string&) {});
    // A header that declares the token unsigned; its case below leaves the signature part empty.
    const std::string none = server::Crypto::Base64Url(R"({"alg":"none","typ":"JWT"})");
    const struct {
        const char* what;
        std::string token;
        bool victimsOwn;  // the victim's real token, only expired
    } cases[] = {
        {"no token", "", false},
        {"not a token", "abc", false},
        {"a flipped signature", flipped, false},
        {"the signature spelt with other unused bits", respelt, false},
        {"a longer life under the old signature",
         header + "." + payloadFor(victim.id, 86400) + "." + signature, false},
        {"another user's id under the old signature",
         header + "." + payloadFor(other.id) + "." + signature, false},
        {"signed with another secret", stranger.Sign(victim.id, _clock), false},
        {"no signature", none + "." + payloadFor(victim.id) + ".", false},
        {"an extra part", token + ".x", false},
        {"another user's token", other.idToken, false},
        {"the victim's token after it expired", token, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // One second past the 3600 the token lives.
        if (c.victimsOwn) _clock += 3601;
        const auto write = Send("PUT", path + Auth(c.token), Record(victim.id, 9).dump());
        ASSERT_TRUE(write);
        EXPECT_EQ(write->status, 401);
        // Only a token the server signed itself is told that it has expired; the others get the
        // general refusal.
        EXPECT_EQ(json::parse(write->body)["error"],
                  c.victimsOwn ? "Auth token is expired" : "Permission denied");
        EXPECT_EQ(Send("DELETE", path + Auth(c.token))->status, 401);
        // The other user's token is genuine and may read the board, so for that case just the
        // write and the delete have to fail.
        if (c.token != other.idToken) {
            EXPECT_EQ(Send("GET", "/LB_TopScores.json" + Auth(c.token))->status, 401);
        }
        // Put back within the same round, so the expiry does not reach beyond this case.
        if (c.victimsOwn) _clock -= 3601;
        EXPECT_EQ(Read("LB_TopScores/" + victim.id), Record(victim.id, 500));
    }
    std::filesystem::remove_all(strangerDir);
}

TEST_F(AuthTest, AnApiKeyMustMatchWhenOneIsSet) {
    Start([](server::ServerOptions& options) { options.apiKey = "k-9"; });
    // No key, an empty one, a different one, and one that starts with the right key: "k-90" would
    // pass a comparison of the first three characters.
    for (const std::string key : {"", "?key=", "?key=local", "?key=k-90"}) {
        const auto answer = Client().Post("/identitytoolkit/v3/relyingparty/signupNewUser" + key,
                                          "", "application/json");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 400) << key;
        EXPECT_EQ(json::parse(answer->body)["error"]["message"], "API_KEY_INVALID");
        EXPECT_EQ(Client()
                      .Post("/v1/token" + key, "grant_type=refresh_token&refresh_token=x",
                            "application/x-www-form-urlencoded")
                      ->status,
                  400);
    }
    EXPECT_EQ(
        Client()
            .Post("/identitytoolkit/v3/relyingparty/signupNewUser?key=k-9", "", "application/json")
            ->status,
        200);
}

TEST_F(AuthTest, SignUpsAreLimitedPerAddressForAMinute) {
    Start([](server::ServerOptions& options) { options.signUpsPerMinute = 3; });
    const auto signUp = [&] {
        return Client().Post("/identitytoolkit/v3/relyingparty/signupNewUser?key=local", "",
                             "application/json");
    };
    // These use up the limit of 3, so the next call is the first one over it.
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(signUp()->status, 200);
    const auto refused = signUp();
    EXPECT_EQ(refused->status, 429);
    EXPECT_EQ(json::parse(refused->body)["error"]["message"], "TOO_MANY_ATTEMPTS_TRY_LATER");
    // The limit concerns sign-ups; other requests from the same address are still answered.
    EXPECT_EQ(Client().Get("/status")->status, 200);
    // Just over the minute, so the earlier sign-ups no longer count.
    _clock += 61;
    EXPECT_EQ(signUp()->status, 200);
}

TEST_F(AuthTest, TheLogNamesRequestsButNeverATokenOrKey) {
    // A key that can be recognised, so that a search of the log lines would find it.
    Start([](server::ServerOptions& options) { options.apiKey = "secret-key-1"; });
    const auto answer = Client().Post(
        "/identitytoolkit/v3/relyingparty/signupNewUser?key=secret-key-1", "", "application/json");
    const json body = json::parse(answer->body);
    const std::string id = body["localId"], token = body["idToken"];
    Send("PUT", "/LB_TopScores/" + id + ".json" + Auth(token), Record(id, 3).dump());
    Send("GET", "/LB_TopScores.json" + Auth(token) + "&orderBy=%22score%22&limitToLast=5");
    Client().Post("/v1/token?key=secret-key-1",
                  "grant_type=refresh_token&refresh_token=" + std::string(body["refreshToken"]),
                  "application/x-www-form-urlencoded");
    // Without these two, the searches below would also pass on an empty log.
    bool sawPut = false, sawQuery = false;
    for (const std::string& line : Logs()) {
        // Looks for the first 40 characters, so a token that was logged cut short is found too.
        EXPECT_EQ(line.find(token.substr(0, 40)), std::string::npos) << line;
        EXPECT_EQ(line.find(std::string(body["refreshToken"])), std::string::npos) << line;
        EXPECT_EQ(line.find("secret-key-1"), std::string::npos) << line;
        // Not even the parameter's name may appear: it is taken out of the logged query whole, not
        // masked.
        EXPECT_EQ(line.find("auth"), std::string::npos) << line;
        sawPut = sawPut || line.rfind("PUT /LB_TopScores/" + id + ".json 200 ", 0) == 0;
        // The query is logged decoded, with %22 as a quote, and the status follows it directly
        // because auth has been removed.
        sawQuery = sawQuery || line.find("orderBy=\"score\"&limitToLast=5 200") != line.npos;
    }
    EXPECT_TRUE(sawPut);
    EXPECT_TRUE(sawQuery);
}

}  // namespace
}  // namespace server_testing
