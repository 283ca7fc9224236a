// The database over HTTP: own records, the board queries, and everything a careless or hostile
// client may send.
#include <set>

#include "tests/server/ServerFixture.h"

namespace server_testing {
namespace {

// Each test starts from a board that holds one record, the signed-in player's, with a score of
// 700. Many tests end by comparing the whole board with exactly that.
class DatabaseTest : public ServerFixture {
protected:
    void SetUp() override {
        // The base set-up comes first, because signing up already needs the running server.
        ServerFixture::SetUp();
        me = SignUp();
        mine = "/LB_TopScores/" + me.id + ".json";
        // If this fails, the test body is not run, so the tests can rely on the record being
        // there.
        ASSERT_EQ(Send("PUT", mine + Auth(me.idToken), Record(me.id, 700).dump())->status, 200);
    }
    // The board as stored, read straight from the tree.
    json Board() { return _server->Data().Get(server::DbPath({"LB_TopScores"})); }
    // Seeds records "u00".."u<n-1>" with scores 10 * index (straight into the tree).
    void Seed(int count) {
        std::vector<std::pair<std::string, json>> records;
        for (int i = 0; i < count; ++i) {
            // The padding to two digits makes the keys sort in the order of the scores for counts
            // up to 100.
            const std::string id = (i < 10 ? "u0" : "u") + std::to_string(i);
            records.emplace_back(id, Record(id, 10 * i));
        }
        // Adds to the board and leaves the player's own record in place: 30 seeded records make a
        // board of 31. It bypasses HTTP, so neither the rules nor a token are involved.
        _server->Data().BulkSet(server::DbPath({"LB_TopScores"}), records);
    }
    // The answer's keys, sorted (the order of an object's keys means nothing).
    static std::set<std::string> Keys(const json& object) {
        std::set<std::string> keys;
        for (const auto& [key, value] : object.items())
            keys.insert(key);
        return keys;
    }

    Account me;
    // The request path of the player's own record, ready for Auth() to add the query.
    std::string mine;
};

TEST_F(DatabaseTest, OwnRecordIsReplacedPatchedAndDeleted) {
    EXPECT_EQ(Read("LB_TopScores/" + me.id), Record(me.id, 700));
    ASSERT_EQ(Send("PUT", mine + Auth(me.idToken), Record(me.id, 800, "Kim").dump())->status, 200);
    EXPECT_EQ(Read("LB_TopScores/" + me.id), Record(me.id, 800, "Kim"));

    const auto patched = Send("PATCH", mine + Auth(me.idToken), R"({"score": 900})");
    ASSERT_EQ(patched->status, 200);
    // PATCH answers with the fields that were sent, not with the merged record.
    EXPECT_EQ(json::parse(patched->body), json({{"score", 900}}));
    // The name from the PUT before stays: a patch changes the fields it names and leaves the rest.
    json expected = Record(me.id, 900, "Kim");
    EXPECT_EQ(Read("LB_TopScores/" + me.id), expected);
    // A write below the record is a change of the record.
    ASSERT_EQ(
        Send("PUT", "/LB_TopScores/" + me.id + "/userName.json" + Auth(me.idToken), R"("Lee")")
            ->status,
        200);
    expected["userName"] = "Lee";
    EXPECT_EQ(Read("LB_TopScores/" + me.id), expected);
    EXPECT_EQ(Read("LB_TopScores/" + me.id + "/userName"), "Lee");
    EXPECT_EQ(Read("LB_TopScores/nobody"), nullptr);

    const auto deleted = Send("DELETE", mine + Auth(me.idToken));
    ASSERT_EQ(deleted->status, 200);
    EXPECT_EQ(deleted->body, "null");
    EXPECT_EQ(Read("LB_TopScores/" + me.id), nullptr);
    // That was the last record, and the board goes with it: a node without children reads as null.
    EXPECT_EQ(Read("LB_TopScores"), nullptr);
}

TEST_F(DatabaseTest, PrintSilentAndPretty) {
    const auto silent =
        Send("PUT", mine + Auth(me.idToken) + "&print=silent", Record(me.id, 1).dump());
    // 204 has no body, so a client that asked for silence must not try to parse one.
    EXPECT_EQ(silent->status, 204);
    EXPECT_EQ(silent->body, "");
    const auto pretty = Send("GET", mine + Auth(me.idToken) + "&print=pretty");
    EXPECT_EQ(pretty->body, Record(me.id, 1).dump(2));
    // An unknown value is an error and is not taken as the default.
    EXPECT_EQ(Send("GET", mine + Auth(me.idToken) + "&print=loud")->status, 400);
}

TEST_F(DatabaseTest, AnotherUsersRecordCannotBeOverwrittenOrDeleted) {
    // A properly signed-up player, so the refusals below come from the rules and not from a bad
    // token.
    const Account intruder = SignUp();
    const std::string token = Auth(intruder.idToken);
    // Covers the record itself, a field below it, the board and root above it, and a place outside
    // the board. The null in the PATCH of the board would delete the victim's record, so a patch
    // has to be judged by each child it touches.
    const struct {
        std::string method, target, body;
    } cases[] = {
        {"PUT", mine + token, Record(me.id, 9'000'000).dump()},
        {"PUT", mine + token, Record(intruder.id, 9'000'000).dump()},
        {"PATCH", mine + token, R"({"score": 9000000})"},
        {"PUT", "/LB_TopScores/" + me.id + "/score.json" + token, "9000000"},
        {"DELETE", mine + token, ""},
        {"POST", mine + token, Record(intruder.id, 1).dump()},
        // Its own record may not claim the victim's id, nor may it write the board as a whole.
        {"PUT", "/LB_TopScores/" + intruder.id + ".json" + token, Record(me.id, 1).dump()},
        {"PUT", "/LB_TopScores.json" + token, json{{intruder.id, Record(intruder.id, 1)}}.dump()},
        {"PATCH", "/LB_TopScores.json" + token, json{{me.id, nullptr}}.dump()},
        {"DELETE", "/LB_TopScores.json" + token, ""},
        {"PUT", "/.json" + token, "{}"},
        {"DELETE", "/.json" + token, ""},
        {"PUT", "/Other/" + intruder.id + ".json" + token, Record(intruder.id, 1).dump()},
    };
    for (const auto& c : cases) {
        const auto answer = Send(c.method, c.target, c.body);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 401) << c.method << " " << c.target;
        EXPECT_EQ(json::parse(answer->body)["error"], "Permission denied");
    }
    EXPECT_EQ(Board(), json({{me.id, Record(me.id, 700)}}));
    // The root must hold the board and nothing else, which catches a write that landed under
    // /Other and that Board() would not show.
    EXPECT_EQ(_server->Data().Get(server::DbPath()), json({{"LB_TopScores", Board()}}));
    // Reading outside the board is refused too.
    EXPECT_EQ(Send("GET", "/.json" + token)->status, 401);
    EXPECT_EQ(Send("GET", "/Other.json" + token)->status, 401);
}

TEST_F(DatabaseTest, OnlyRecordsOfTheBoardShapeAreStored) {
    // Builds a valid record with one field changed, so that a refusal can only be due to that
    // field.
    const auto with = [&](const char* key, const json& value) {
        json record = Record(me.id, 5);
        if (value.is_discarded()) {
            record.erase(key);
        } else {
            record[key] = value;
        }
        return record;
    };
    // Marks a field to be left out. A discarded value serves for this because it cannot be
    // mistaken for a JSON value that a case wants to send.
    const json gone = json::value_t::discarded;
    // Both ends of the score range are allowed, 0 and 10,000,000, and one step beyond either is
    // refused. The date may be missing, while score and userID may not. The accepted cases have to
    // stay in front: the first of them resets the record to a score of 5, which the refused cases
    // expect to find, whereas the set-up left 700.
    const struct {
        json record;
        int status;
    } cases[] = {
        {with("score", 0), 200},
        {with("score", 10'000'000), 200},
        {with("userName", std::string(64, 'x')), 200},
        {with("userName",
              [] {
                  // Shows that the name is measured in characters: counted in bytes, these 128
                  // would be over the limit of 64.
                  std::string s;
                  for (int i = 0; i < 64; ++i)
                      s += "é";  // 64 characters, 128 bytes
                  return s;
              }()),
         200},
        {with("date", gone), 200},
        {with("score", -1), 401},
        {with("score", 10'000'001), 401},
        {with("score", 1.5), 401},
        {with("score", "5"), 401},
        {with("score", gone), 401},
        {with("userID", gone), 401},
        {with("userID", "someone-else"), 401},
        {with("userName", std::string(65, 'x')), 401},
        {with("userName", 7), 401},
        {with("Ranking", -1), 401},
        {with("extra", "field"), 401},
        {with("userCountry", json::object({{"nested", "x"}})), 401},
        {json::array({1, 2}), 401},
        {"just text", 401},
        {42, 401},
    };
    for (const auto& c : cases) {
        const auto answer = Send("PUT", mine + Auth(me.idToken), c.record.dump());
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, c.status) << c.record.dump();
        // An accepted record reads back exactly as sent, without a date if it had none. After a
        // refusal the earlier record must still stand whole.
        EXPECT_EQ(Read("LB_TopScores/" + me.id), c.status == 200 ? c.record : Record(me.id, 5))
            << c.record.dump();
        // Back to the known record, so the next refusal has something fixed to be compared with.
        if (c.status == 200) Send("PUT", mine + Auth(me.idToken), Record(me.id, 5).dump());
    }
}

TEST_F(DatabaseTest, BadBodiesAreRefusedAndTheServerKeepsServing) {
    // Size and form are answered differently: a body that is too large gets 413 even if it is
    // valid JSON, such as the text of 66,560 letters, while bad syntax, bad keys and too much
    // nesting get 400. The deep cases are small, 20,000 bytes at most, so they test the nesting
    // and not the size.
    const struct {
        const char* what;
        std::string body;
        int status;
    } cases[] = {
        {"not JSON", "{\"userID\": ", 400},
        {"text, not JSON", "hello", 400},
        {"10 MB", std::string(10 << 20, ' '), 413},
        {"65 KiB of JSON", "\"" + std::string(65 * 1024, 'a') + "\"", 413},
        {"nested 10,000 deep", std::string(10000, '[') + std::string(10000, ']'), 400},
        {"nested 10,000 deep, unclosed", std::string(10000, '{'), 400},
        {"nested just past the cap", std::string(31, '[') + std::string(31, ']'), 400},
        {"a key with a dot", R"({"a.b": 1})", 400},
        {"an empty key", R"({"": 1})", 400},
        {"invalid UTF-8", "\"\xff\xfe\"", 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All three methods that carry a body are tried, since each could read it in its own way.
        for (const char* method : {"PUT", "PATCH", "POST"}) {
            const auto answer = Send(method, mine + Auth(me.idToken), c.body);
            ASSERT_TRUE(answer) << method;
            EXPECT_EQ(answer->status, c.status) << method;
            // Parses without exceptions: an answer that is not JSON fails this check and does not
            // abort the test.
            EXPECT_TRUE(json::parse(answer->body, nullptr, false).contains("error")) << method;
        }
        // Asked after every case, so a body that brings the server down is named by the trace.
        ASSERT_EQ(Client().Get("/status")->status, 200);
        EXPECT_EQ(Board(), json({{me.id, Record(me.id, 700)}}));
    }
    EXPECT_EQ(Send("PUT", mine + Auth(me.idToken), Record(me.id, 701).dump())->status, 200);
}

TEST_F(DatabaseTest, BadPathsAreRefusedAndNothingIsWritten) {
    const std::string longKey(769, 'k');
    // Two segments from here and 31 from the loop make 33.
    std::string deep = "/LB_TopScores/" + me.id;
    for (int i = 0; i < 31; ++i)
        deep += "/d";
    const std::vector<std::string> paths = {
        "/LB_TopScores/" + me.id,                   // no .json
        "/LB_TopScores/" + me.id + "/../x.json",    // traversal
        "/LB_TopScores/" + me.id + "/%2E%2E.json",  // traversal, encoded
        "/LB_TopScores/" + me.id + "/%2e%2e/" + me.id + ".json",
        "/LB_TopScores//" + me.id + ".json",  // empty segment
        "/LB_TopScores/" + me.id + "/a.b.json",
        "/LB_TopScores/" + me.id + "/a%23b.json",  // #
        "/LB_TopScores/" + me.id + "/a$b.json",
        "/LB_TopScores/" + me.id + "/a%5Bb%5D.json",  // [ ]
        "/LB_TopScores/" + me.id + "/a%00b.json",     // control characters
        "/LB_TopScores/" + me.id + "/a%0Ab.json",
        "/LB_TopScores/" + me.id + "/a%7Fb.json",
        "/LB_TopScores/" + me.id + "/%FF.json",  // not UTF-8
        "/LB_TopScores/" + me.id + "/" + longKey + ".json",
        deep + ".json",  // 33 deep
        "/.json.json",
    };
    for (const std::string& path : paths) {
        for (const char* method : {"GET", "PUT", "DELETE"}) {
            // The body is valid JSON, and most of the paths lie under the player's own record, so
            // the path is what has to be refused.
            const auto answer = Send(method, path + Auth(me.idToken), R"("x")");
            ASSERT_TRUE(answer) << path;
            // 400 and not 401: a malformed path is turned down as such, for reading as well as for
            // writing.
            EXPECT_EQ(answer->status, 400) << method << " " << path;
        }
    }
    EXPECT_EQ(Board(), json({{me.id, Record(me.id, 700)}}));
    EXPECT_EQ(Logs().back().find('\n'), std::string::npos);
}

TEST_F(DatabaseTest, ScoreQueriesAnswerTheTopWithoutTheRest) {
    Seed(30);  // u00..u29, scores 0..290; plus my record at 700
    // The value of orderBy is a JSON string, so its quotes are part of it and travel as %22.
    const std::string board = "/LB_TopScores.json" + Auth(me.idToken) + "&orderBy=%22score%22";
    // The range is applied before the limit: startAt=285 leaves 290 and 700, and the last two of
    // those are u29 and the player. Between 265 and 285 lie 270 and 280, and 120 is met by u12
    // alone.
    const struct {
        std::string query;
        std::set<std::string> keys;
    } cases[] = {
        {"&limitToLast=3", {"u28", "u29", me.id}},
        {"&limitToLast=2&startAt=285", {"u29", me.id}},
        {"&startAt=265&endAt=285", {"u27", "u28"}},
        {"&limitToFirst=2", {"u00", "u01"}},
        {"&equalTo=120", {"u12"}},
        {"&startAt=701", {}},
    };
    for (const auto& c : cases) {
        const auto answer = Send("GET", board + c.query);
        ASSERT_EQ(answer->status, 200) << c.query << answer->body;
        const json body = json::parse(answer->body);
        // Compares the exact set, so a record too many fails just as a missing one does.
        EXPECT_EQ(Keys(body), c.keys) << c.query;
        for (const std::string& key : c.keys)
            EXPECT_EQ(body[key], Read("LB_TopScores/" + key));
    }
    // orderBy alone is the whole board; shallow is its keys.
    EXPECT_EQ(json::parse(Send("GET", board)->body).size(), 31u);
    const json shallow =
        json::parse(Send("GET", "/LB_TopScores.json" + Auth(me.idToken) + "&shallow=true")->body);
    EXPECT_EQ(shallow.size(), 31u);
    // A shallow read gives true in place of each record.
    EXPECT_EQ(shallow["u07"], true);

    // A limit of zero, a word, a negative number, a text as the bound of a score, and both limits
    // at once.
    for (const std::string bad : {"&limitToLast=0", "&limitToLast=x", "&limitToLast=-1",
                                  "&startAt=%22a%22", "&limitToFirst=1&limitToLast=1"}) {
        EXPECT_EQ(Send("GET", board + bad)->status, 400) << bad;
    }
    // A limit means nothing without an order, so it is refused and does not fall back to the order
    // of the keys.
    EXPECT_EQ(Send("GET", "/LB_TopScores.json" + Auth(me.idToken) + "&limitToLast=3")->status, 400);
    // The score is the field the board can be ordered by; the name is not.
    EXPECT_EQ(Send("GET", "/LB_TopScores.json" + Auth(me.idToken) +
                              "&orderBy=%22userName%22&limitToLast=3")
                  ->status,
              400);
    EXPECT_EQ(
        Send("GET", "/LB_TopScores.json" + Auth(me.idToken) + "&shallow=true&orderBy=%22score%22")
            ->status,
        400);
}

TEST_F(DatabaseTest, TheTreeReadsBackWhatWasWritten) {
    // Keys that sort around the path separator, quotes, deep nests and every kind of leaf.
    const json tree = json::parse(R"({
        "a": {"x": 1, "y": {"z": true}},
        "a-b": {"x": "dash"},
        "a b": {"x": "space"},
        "a!": 2.5,
        "a\"q\\": {"k\"": "quote \" and \\ and \n and é"},
        "b": {"c": {"d": {"e": {"f": {"g": null, "h": -7}}}}},
        "é": {"ü": false},
        "z": ""
    })");
    // A null is not stored, so g disappears, while its sibling h keeps the object f in being.
    json expected = tree;
    expected["b"]["c"]["d"]["e"]["f"].erase("g");
    // An array comes back as an object keyed by index, and its empty object at index 1 vanishes,
    // which leaves "0" and "2". An object that holds nothing but an empty object reads as null,
    // since no leaf is left.
    const struct {
        server::DbPath path;
        json value, expected;
    } cases[] = {
        {server::DbPath({"T"}), tree, expected},
        {server::DbPath({"T"}), json::array({"x", json::object(), "y"}), {{"0", "x"}, {"2", "y"}}},
        {server::DbPath({"T"}), 5, 5},
        {server::DbPath({"T"}), json::object({{"e", json::object()}}), nullptr},
        {server::DbPath({"T", "a", "y"}), "leaf", nullptr},
    };
    for (const auto& c : cases) {
        // Clears the tree, so no case sees what the one before it wrote.
        _server->Data().Set(server::DbPath({"T"}), nullptr);
        _server->Data().Set(c.path, c.value);
        if (c.path.Depth() == 1) {
            EXPECT_EQ(_server->Data().Get(c.path), c.expected) << c.value.dump();
        }
    }
    // A leaf written inside the tree replaces what was there and reads back in place.
    _server->Data().Set(server::DbPath({"T"}), tree);
    // Replaces the object {"z": true} by a single text; z must not remain below it.
    _server->Data().Set(server::DbPath({"T", "a", "y"}), "leaf");
    expected["a"]["y"] = "leaf";
    EXPECT_EQ(_server->Data().Get(server::DbPath({"T"})), expected);
    // The other direction: "a!" was the number 2.5, and writing below it turns it into an object.
    _server->Data().Set(server::DbPath({"T", "a!", "deeper"}), 1);
    expected["a!"] = {{"deeper", 1}};
    EXPECT_EQ(_server->Data().Get(server::DbPath({"T"})), expected);
    // In byte order "a-b" falls between "a" and "a/x", so a change below "a" that worked on too
    // wide a range of keys would show up here.
    EXPECT_EQ(_server->Data().Get(server::DbPath({"T", "a-b"})), expected["a-b"]);
}

TEST_F(DatabaseTest, AReadTooLargeForOneAnswerIsRefusedButTheTopIsNot) {
    // 7 * 20 = 140 leaves are allowed. The whole board has 26 * 7 = 182 and is over that, while
    // the top ten have 70.
    Start([](server::ServerOptions& options) { options.maxReadLeaves = 7 * 20; });
    Seed(25);  // 26 records of 7 leaves
    const std::string board = "/LB_TopScores.json" + Auth(me.idToken);
    const auto whole = Send("GET", board);
    EXPECT_EQ(whole->status, 400);
    EXPECT_NE(json::parse(whole->body)["error"].get<std::string>().find("exceeds the maximum"),
              std::string::npos);
    EXPECT_EQ(Send("GET", board + "&orderBy=%22score%22&limitToLast=10")->status, 200);
    // Passes because it returns one value for each record and not the seven leaves.
    EXPECT_EQ(Send("GET", board + "&shallow=true")->status, 200);
    EXPECT_EQ(Client().Get("/status")->status, 200);
}

TEST_F(DatabaseTest, TheScoreIndexFollowsEveryChange) {
    Seed(5);  // u00..u04 at 0..40, me at 700
    const std::string top =
        "/LB_TopScores.json" + Auth(me.idToken) + "&orderBy=%22score%22&limitToLast=2";
    const auto topKeys = [&] { return Keys(json::parse(Send("GET", top)->body)); };
    EXPECT_EQ(topKeys(), (std::set<std::string>{"u04", me.id}));
    // 35 places the player between u03 with 30 and u04 with 40, so the top two are still the same
    // pair.
    ASSERT_EQ(Send("PATCH", mine + Auth(me.idToken), R"({"score": 35})")->status, 200);
    EXPECT_EQ(topKeys(), (std::set<std::string>{me.id, "u04"}));
    ASSERT_EQ(Send("DELETE", mine + Auth(me.idToken))->status, 200);
    // With the player gone u03 moves up; an index entry left behind for the deleted record would
    // take its place.
    EXPECT_EQ(topKeys(), (std::set<std::string>{"u03", "u04"}));
    // Replacing a whole subtree drops the old records' scores with them.
    _server->Data().Set(server::DbPath({"LB_TopScores"}), {{"solo", Record("solo", 1)}});
    EXPECT_EQ(topKeys(), (std::set<std::string>{"solo"}));
    // Written straight into the tree, as the rules would refuse a text here. A score that is not a
    // number drops out of the index, so the query finds nobody.
    _server->Data().Set(server::DbPath({"LB_TopScores", "solo", "score"}), "high");
    EXPECT_EQ(topKeys(), std::set<std::string>{});
    // Clearing the root must take the board with it.
    _server->Data().Set(server::DbPath(), nullptr);
    EXPECT_EQ(Board(), nullptr);
}

TEST_F(DatabaseTest, PostIsAnsweredWithAPushIdOnlyWhereTheRulesAllow) {
    // No board record has a child list, so the rules refuse every POST; the push ids themselves
    // are checked in PushIdTest.
    const auto answer = Send("POST", mine + Auth(me.idToken), R"({"a": 1})");
    EXPECT_EQ(answer->status, 401);
    EXPECT_EQ(Board(), json({{me.id, Record(me.id, 700)}}));
}

TEST_F(DatabaseTest, AnsweredWritesSurviveARestart) {
    ASSERT_EQ(Send("PATCH", mine + Auth(me.idToken), R"({"score": 4242})")->status, 200);
    // Starts the server again on the same folder, so the score read next comes from disk and not
    // from memory.
    Start();
    EXPECT_EQ(Read("LB_TopScores/" + me.id)["score"], 4242);
    // The old token still holds: the secret was kept.
    EXPECT_EQ(Send("PATCH", mine + Auth(me.idToken), R"({"score": 4243})")->status, 200);
    // The secret signs every token, so its file must be readable and writable by its owner and by
    // nobody else.
    EXPECT_EQ(
        (std::filesystem::status(_dir / "secret.key").permissions() & std::filesystem::perms::all),
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(DatabaseTest, StatusNamesTheServer) {
    const auto answer = Client().Get("/status");
    ASSERT_EQ(answer->status, 200);
    // Compares the whole body, so any field added to the status answer has to be added here too.
    EXPECT_EQ(json::parse(answer->body), json({{"service", "hangman-server"}}));
}

}  // namespace
}  // namespace server_testing
