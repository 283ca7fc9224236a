// Plays the packs the game ships, round by round, tapping each puzzle's letters on the keyboard:
// a puzzle that the grid cannot lay out or the keyboard cannot spell fails here.
#include <gtest/gtest.h>

#include <ostream>
#include <set>

#include "platform/text/Utf8.h"
#include "tests/puzzles/PuzzleTestScene.h"

namespace {

using namespace puzzles_testing;
using platform::LogLevel;

struct Pack {
    const char* language;
    const char* file;
};
void PrintTo(const Pack& pack, std::ostream* os) {
    *os << pack.language << "/" << pack.file;
}

class ShippedPacksTest : public PuzzleScene, public ::testing::WithParamInterface<Pack> {
protected:
    ShippedPacksTest() : PuzzleScene(HANGMAN_ASSETS_DIR) {}
};

TEST_P(ShippedPacksTest, EveryPuzzleCanBeLaidOutAndWonFromTheKeyboard) {
    auto& manager = MakeManager(GetParam().file, false, false, false);
    manager.Init(GetParam().language);
    ASSERT_GT(manager.CurrentCount(), 0u);
    ASSERT_GT(platform::text::Length(_keyboard->LettersString()), 20u);
    const size_t puzzles = manager.CurrentCount();

    size_t rounds = 0;
    while (Level* level = StartRound(manager)) {
        ++rounds;
        const std::string puzzle = level->Puzzle().Puzzle;
        SCOPED_TRACE(puzzle);
        ASSERT_FALSE(level->Puzzle().Clue.empty());
        ASSERT_EQ(_grid->LettersString(), puzzle) << "not laid out";

        std::set<std::string> tapped;
        for (const std::string& c : platform::text::SplitCodePoints(puzzle)) {
            if (c == " ") continue;
            LetterComponent* key = _keyboard->FindKey(c);
            ASSERT_NE(key, nullptr) << "no key for " << c;
            if (tapped.insert(key->Letter()).second) Tap(*_keyboard, key->Letter());
        }
        ASSERT_TRUE(_recorder.Won());
        EXPECT_EQ(level->WrongTaps(), 0);
        EXPECT_EQ(Shown(*_grid).find('_'), std::string::npos) << Shown(*_grid);
        if (HasFailure()) break;
    }
    EXPECT_EQ(rounds, puzzles);
    for (const platform::LogLine& line : _log.Lines())
        EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

INSTANTIATE_TEST_SUITE_P(Packs, ShippedPacksTest,
                         ::testing::Values(Pack{"en", "levels"}, Pack{"en", "puzzles"},
                                           Pack{"es", "levels"}, Pack{"es", "puzzles"}),
                         [](const auto& info) {
                             return std::string(info.param.language) + "_" + info.param.file;
                         });

}  // namespace
