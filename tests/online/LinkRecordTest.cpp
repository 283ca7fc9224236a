/*
 * Checks the JSON record that a link carries: Write produces a fixed compact form, and Read
 * returns either a playable puzzle or a problem text that tells why not.
 */
#include "online/LinkRecord.h"

#include <gtest/gtest.h>

namespace {

using online::LinkRecord;

TEST(LinkRecordTest, ASharedRecordIsTheCompactPuzzleFormAndReadsBack) {
    EXPECT_EQ(LinkRecord::Write("CAT", "Pet", ""),
              "{\"Index\":0,\"Puzzle\":\"CAT\",\"Clue\":\"Pet\",\"Category\":\"linkgame\","
              "\"Username\":\"Puzzle Enthusiast\",\"Difficulty\":0}");
    // The E and the separate accent become one letter with code 201. The accent alone has code
    // 769, which could not travel in a link.
    const auto read = LinkRecord::Read(LinkRecord::Write("CAFE\u0301 NOIR", "Drink", "Ana"));
    ASSERT_TRUE(read.puzzle) << read.problem;
    EXPECT_EQ(read.puzzle->Puzzle, "CAF\u00c9 NOIR");  // composed on entry
    EXPECT_EQ(read.puzzle->Username, "Ana");
}

TEST(LinkRecordTest, ARecordThatCannotBePlayedIsRefusedWithAReason) {
    struct Case {
        std::string json;
        std::string reason;
    };
    // Thirty characters is the longest puzzle accepted. With the B added it is also one overlong
    // word, yet the reason names the length.
    const std::string longest(30, 'A');
    for (const Case& c : {
             Case{"not json", "not JSON"},
             Case{"[1,2]", "not a JSON object"},
             Case{"{\"Clue\":\"x\"}", "no puzzle"},
             Case{"{\"Puzzle\":\"   \"}", "no puzzle"},
             Case{"{\"Puzzle\":7}", "no puzzle"},
             Case{"{\"Puzzle\":\"" + longest + "B\"}", "31 characters"},
             Case{"{\"Puzzle\":\"ABCDEFGHIJK\"}", "word longer than 10"},
             Case{"{\"Puzzle\":\"\xc3\"}", "not"},
             Case{std::string(70, '[') + std::string(70, ']'), "nested deeper"},
         }) {
        SCOPED_TRACE(c.json);
        const auto read = LinkRecord::Read(c.json);
        EXPECT_FALSE(read.puzzle);
        EXPECT_NE(read.problem.find(c.reason), std::string::npos) << read.problem;
    }
    // Words of 10, 10 and 8 with two spaces make exactly 30, so both limits are reached and still
    // accepted.
    EXPECT_TRUE(LinkRecord::Read("{\"Puzzle\":\"ABCDEFGHIJ ABCDEFGHIJ ABCDEFGH\"}").puzzle);
}

}  // namespace
