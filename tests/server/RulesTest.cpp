// The rules file: written with the defaults, read when it is sound, and never an open door when
// it is not.
#include <fstream>
#include <iterator>

#include "server/Rules.h"
#include "tests/server/ServerFixture.h"

namespace server_testing {
namespace {

// Puts different rules.json texts in front of a restarted server and finds out, by real requests
// from signed-up accounts, which reads and writes it allows. A damaged text must be reported in
// the log and leave the default access in force, while a sound one decides per board who reads,
// who writes and how high a score may be. Refusals arrive as status 401.
class RulesTest : public ServerFixture {
protected:
    // The file is replaced between Stop and Start, so no server runs while it is half written.
    void Restart(const std::string& rules) {
        Stop();
        std::ofstream(_dir / "rules.json", std::ios::trunc) << rules;
        Start();
    }
    // Searches the lines of every start in the test, since the fixture keeps its log over a
    // restart; false therefore covers the first start too.
    bool LoggedDamage() const {
        for (const std::string& line : Logs())
            if (line.find("rules.json is damaged") != std::string::npos) return true;
        return false;
    }
};

TEST_F(RulesTest, TheDefaultsAreWrittenAtFirstStart) {
    std::ifstream in(_dir / "rules.json");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(text, server::Rules::DefaultText());
    std::string problem;
    EXPECT_TRUE(server::Rules::Parse(text, problem)) << problem;
    EXPECT_FALSE(LoggedDamage());
}

TEST_F(RulesTest, ADamagedFileIsLoggedAndTheDefaultsApply) {
    // One flaw is enough to drop the whole file: a wrong type, an unknown key such as wirte, a
    // minimum above the maximum. The last text gives its length of 3 because its first byte is
    // zero, where a C string would end.
    const std::vector<std::string> damaged = {
        "",
        "not json",
        "{\"boards\": ",
        "[]",
        "{}",
        R"({"boards": []})",
        R"({"boards": {}, "open": true})",
        R"({"boards": {"LB_TopScores": {"read": "everyone"}}})",
        R"({"boards": {"LB_TopScores": {"write": "anyone"}}})",
        R"({"boards": {"LB_TopScores": {"wirte": "ownRecord"}}})",
        R"({"boards": {"LB_TopScores": {"maxScore": "lots"}}})",
        R"({"boards": {"LB_TopScores": {"minScore": 10, "maxScore": 1}}})",
        R"({"boards": {"LB_TopScores": {"maxTextLength": 0}}})",
        R"({"boards": {"a.b": {}}})",
        std::string("\x00\xff\x01", 3),
    };
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        Restart(text);
        EXPECT_TRUE(LoggedDamage());
        // The defaults: the board is readable and its own record writable ...
        const Account a = SignUp(), b = SignUp();
        EXPECT_EQ(Send("PUT", "/LB_TopScores/" + a.id + ".json" + Auth(a.idToken),
                       Record(a.id, 10).dump())
                      ->status,
                  200);
        EXPECT_EQ(Send("GET", "/LB_TopScores.json" + Auth(b.idToken))->status, 200);
        // ... and nothing else.
        EXPECT_EQ(Send("PUT", "/LB_TopScores/" + a.id + ".json" + Auth(b.idToken),
                       Record(a.id, 99).dump())
                      ->status,
                  401);
        // The record is b's own, so the score is what gets it refused.
        EXPECT_EQ(Send("PUT", "/LB_TopScores/" + b.id + ".json" + Auth(b.idToken),
                       Record(b.id, 10'000'001).dump())
                      ->status,
                  401);
        EXPECT_EQ(Send("PUT", "/Open/" + b.id + ".json" + Auth(b.idToken), "1")->status, 401);
        EXPECT_EQ(Send("GET", "/.json" + Auth(b.idToken))->status, 401);
    }
}

TEST_F(RulesTest, ASoundFileIsFollowed) {
    Restart(R"({"boards": {
        "LB_TopScores": {"read": "nobody", "write": "ownRecord", "maxScore": 100},
        "LB_lvl1": {"read": "signedIn", "write": "nobody"},
        "LB_lvl2": {}}})");
    EXPECT_FALSE(LoggedDamage());
    const Account a = SignUp();
    const auto put = [&](const std::string& board, int score) {
        return Send("PUT", "/" + board + "/" + a.id + ".json" + Auth(a.idToken),
                    Record(a.id, score).dump())
            ->status;
    };
    EXPECT_EQ(put("LB_TopScores", 100), 200);
    // maxScore is inclusive: 100 was taken, 101 is not.
    EXPECT_EQ(put("LB_TopScores", 101), 401);
    EXPECT_EQ(Send("GET", "/LB_TopScores.json" + Auth(a.idToken))->status, 401);
    EXPECT_EQ(put("LB_lvl1", 5), 401);
    EXPECT_EQ(Send("GET", "/LB_lvl1.json" + Auth(a.idToken))->status, 200);
    // Empty rules for a board still let an account write its own record and read the board, while
    // LB_lvl3, which is not listed at all, is closed.
    EXPECT_EQ(put("LB_lvl2", 5), 200);
    EXPECT_EQ(Send("GET", "/LB_lvl2.json" + Auth(a.idToken))->status, 200);
    EXPECT_EQ(put("LB_lvl3", 5), 401);
}

}  // namespace
}  // namespace server_testing
