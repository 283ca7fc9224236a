#include "app/TerminalGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "framework/screens/UIController.h"
#include "framework/screens/UIScreen.h"
#include "tests/support/GameFixture.h"

namespace {

struct Session {
    Session(std::string t, std::vector<std::string> s, std::vector<std::string> n = {},
            std::string l = "en")
        : typed(std::move(t)),
          shown(std::move(s)),
          notShown(std::move(n)),
          language(std::move(l)) {}
    std::string typed;
    std::vector<std::string> shown;     // in this order
    std::vector<std::string> notShown;  // anywhere
    std::string language;               // the interface language
};

void PrintTo(const Session& session, std::ostream* out) {
    for (char c : session.typed)
        *out << (c == '\n' ? std::string("\\n") : std::string(1, c));
}

// The drawing after two misses (the rope and the head) and the whole figure.
const char* kTwoParts =
    "   +-----+\n"
    "   |     |\n"
    "   |\n"
    "   |     O\n"
    "   |\n";
const char* kWholeFigure =
    "   +-----+\n"
    "   |     |\n"
    "   |    _#_\n"
    "   |     O\n"
    "   |    /|\\\n"
    "   |    / \\\n";

// Each session on a fresh data folder, so that the first round is CAT (the fixture's pack).
class TerminalGameTest : public testing_support::GameFixture,
                         public ::testing::WithParamInterface<Session> {};

TEST_P(TerminalGameTest, TypedLinesPlayTheRoundOnTheKeyboard) {
    Launch();
    Localization().SetLanguage(GetParam().language);
    std::istringstream in(GetParam().typed);
    std::ostringstream out;
    app::TerminalGame game(Engine(), app::TerminalGame::LinesOf(in), out);
    EXPECT_EQ(game.Run(), 0);
    const std::string text = out.str();
    size_t at = 0;
    for (const std::string& expected : GetParam().shown) {
        const size_t found = text.find(expected, at);
        ASSERT_NE(found, std::string::npos) << "'" << expected << "' in:\n" << text;
        at = found + expected.size();
    }
    for (const std::string& unexpected : GetParam().notShown)
        EXPECT_EQ(text.find(unexpected), std::string::npos) << "'" << unexpected << "' in:\n"
                                                            << text;
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, TerminalGameTest,
    ::testing::Values(
        Session{"c\nquit\n", {"Clue: Purring pet", "C _ _", "Bye!"}},
        Session{"C\nq\nz\nquit\n", {"C _ _", "Tries 2/6", kTwoParts, "Wrong: Q Z"}},
        // A word is not a string of letters: it is refused, and costs nothing.
        Session{"qz\ndog\nquit\n",
                {"One letter at a time", "One letter at a time", "Tries 0/6", "Bye!"},
                {"Wrong:"}},
        // The whole answer solves the round, in any case, with or without its gaps.
        Session{"cat\nquit\n", {"You found it: CAT!", "Level 2", "Barking pet"}},
        Session{"C a T\nquit\n", {"You found it: CAT!", "Level 2"}},
        Session{"q\nz\nj\nx\nv\nk\nquit\n",
                {kWholeFigure, "The drawing is done. The answer was CAT.", "Barking pet"}},
        Session{"help\nquit\n", {"Type the whole answer", "'quit' saves and leaves.", "Bye!"}},
        Session{"QuIt\nc\n", {"Bye!"}, {"C _ _"}},
        Session{"ç\nc\nC\nquit\n", {"There is no key for Ç.", "C _ _", "You already tried C."}},
        Session{"cat\ndog\nicecream\nicecream\nquit\n",
                {"Round bonus: +15 score, +20 coins.", "You opened a chest: +300 coins.",
                 "Score 15, coins 570.", "Score 15   Coins 570", "Clue: Cold dessert"}},
        // The interface language's table, English where it has no text.
        Session{"quit\n", {"Tries 0/6", "Pista: Purring pet"}, {"Clue:"}, "es"}));

// A new player in the terminal, which cannot show the language list: the system language is
// played at once, and the question stays for a later launch in a window.
class TerminalFirstLaunchTest : public testing_support::GameFixture {
protected:
    TerminalFirstLaunchTest() { answeredLanguageQuestion = false; }
};

TEST_F(TerminalFirstLaunchTest, TheSystemLanguageIsPlayedWithoutAQuestion) {
    Launch(0);
    Localization().SetLanguage("es");
    std::istringstream in("quit\n");
    std::ostringstream out;
    app::TerminalGame game(Engine(), app::TerminalGame::LinesOf(in), out);
    EXPECT_EQ(game.Run(), 0);
    EXPECT_NE(out.str().find("Pista: Doce meses"), std::string::npos) << out.str();
    EXPECT_FALSE(ZYR::UIController::Instance()->GetScreenInfo("languages")->IsActive());
    EXPECT_FALSE(Store().HasKey("bHasSelectedLanguage"));
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class TerminalAnswerFileTest : public testing_support::GameFixture {};

// A script reads each round's answer before it types: CAT, then (after the win) DOG. A link
// planted at the temporary name is replaced, never written through.
TEST_F(TerminalAnswerFileTest, EachRoundsAnswerIsThereBeforeThePrompt) {
    Launch();
    const std::filesystem::path file = _data.Path() / "answer.txt";
    const std::filesystem::path elsewhere = _data.Path() / "elsewhere.txt";
    std::ofstream(elsewhere) << "keep\n";
    std::filesystem::create_symlink(elsewhere, file.string() + ".tmp");
    std::vector<std::string> seen;
    std::vector<std::string> typed = {"cat"};
    std::ostringstream out;
    app::TerminalGame game(
        Engine(),
        [&]() -> std::optional<std::string> {
            seen.push_back(ReadAll(file));
            if (typed.empty()) return std::nullopt;
            std::string line = typed.front();
            typed.erase(typed.begin());
            return line;
        },
        out);
    game.WriteAnswersTo(file.string());
    game.Run();
    EXPECT_EQ(seen, (std::vector<std::string>{"CAT\n", "DOG\n"}));
    EXPECT_EQ(ReadAll(elsewhere), "keep\n");
}

}  // namespace
