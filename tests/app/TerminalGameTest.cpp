#include "app/TerminalGame.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/GameFixture.h"

namespace {

struct Session {
    std::string typed;
    std::vector<std::string> shown;  // in this order
};

void PrintTo(const Session& session, std::ostream* out) {
    for (char c : session.typed)
        *out << (c == '\n' ? std::string("\\n") : std::string(1, c));
}

// Each session on a fresh data folder, so that the first round is CAT (the fixture's pack).
class TerminalGameTest : public testing_support::GameFixture,
                         public ::testing::WithParamInterface<Session> {};

TEST_P(TerminalGameTest, TypedLinesPlayTheRoundOnTheKeyboard) {
    Launch();
    std::istringstream in(GetParam().typed);
    std::ostringstream out;
    app::TerminalGame game(Engine(), in, out);
    EXPECT_EQ(game.Run(), 0);
    const std::string text = out.str();
    size_t at = 0;
    for (const std::string& expected : GetParam().shown) {
        const size_t found = text.find(expected, at);
        ASSERT_NE(found, std::string::npos) << "'" << expected << "' in:\n" << text;
        at = found + expected.size();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, TerminalGameTest,
    ::testing::Values(
        Session{"c\nquit\n", {"Clue: Purring pet", "C _ _", "Bye!"}},
        Session{"C\nqz\nquit\n", {"C _ _", "tries 2/6", "Wrong: QZ"}},
        Session{"cat\nquit\n", {"You found it: CAT!", "Level 2", "Barking pet"}},
        Session{"qzjxvk\nquit\n", {"The drawing is done. The answer was CAT.", "Barking pet"}},
        Session{"cat\ndog\nicecream\nicecream\nquit\n",
                {"Round bonus: +15 score, +20 coins.", "You opened a chest: +300 coins.",
                 "Score 15, coins 570.", "Clue: Cold dessert"}}));

}  // namespace
