// Plays the packs the game ships, round by round, tapping each puzzle's letters on the keyboard:
// a puzzle that the grid cannot lay out or the keyboard cannot spell fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/text/Utf8.h"
#include "tests/puzzles/PuzzleTestScene.h"

namespace {

using namespace puzzles_testing;
using platform::LogLevel;

// Turns the asset folders into test parameters and plays each pack to its end through the shared
// scene. ShippedPacks scans the disk while GoogleTest registers the tests, so a new folder needs
// no change here. The test hands a parameter's file and language to a manager; the scene's grid,
// keyboard, recorder and log then show how the rounds went.
struct Pack {
    std::string language;
    std::string file;
};
void PrintTo(const Pack& pack, std::ostream* os) {
    *os << pack.language << "/" << pack.file;
}

// Every pack of every language folder that ships one: a language added later is played too.
std::vector<Pack> ShippedPacks() {
    std::vector<Pack> packs;
    const std::filesystem::path root = std::filesystem::path(HANGMAN_ASSETS_DIR) / "Puzzles";
    for (const auto& folder : std::filesystem::directory_iterator(root)) {
        for (const char* file : {"levels", "puzzles"}) {
            if (std::filesystem::exists(folder.path() / (std::string(file) + ".json")))
                packs.push_back({folder.path().filename().string(), file});
        }
    }
    // Directory iteration has no set order, so sorting keeps the test order the same on every
    // machine.
    std::sort(packs.begin(), packs.end(), [](const Pack& a, const Pack& b) {
        return a.language + a.file < b.language + b.file;
    });
    return packs;
}

class ShippedPacksTest : public PuzzleScene, public ::testing::WithParamInterface<Pack> {
protected:
    ShippedPacksTest() : PuzzleScene(HANGMAN_ASSETS_DIR) {}
};

TEST_P(ShippedPacksTest, EveryPuzzleCanBeLaidOutAndWonFromTheKeyboard) {
    auto& manager = MakeManager(GetParam().file, false, false, false);
    manager.Init(GetParam().language);
    // Without this an empty pack would pass: no round would run, and the final check would compare
    // 0 with 0.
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
            // Taps go by the key's letter, once per key: PERRO taps P, E, R and O, and the second
            // R is skipped because insert reports it as already there.
            if (tapped.insert(key->Letter()).second) Tap(*_keyboard, key->Letter());
        }
        ASSERT_TRUE(_recorder.Won());
        EXPECT_EQ(level->WrongTaps(), 0);
        EXPECT_EQ(Shown(*_grid).find('_'), std::string::npos) << Shown(*_grid);
        // A failed EXPECT does not leave the loop by itself; stopping here keeps one failure from
        // repeating through the rest of the pack.
        if (HasFailure()) break;
    }
    EXPECT_EQ(rounds, puzzles);
    for (const platform::LogLine& line : _log.Lines())
        EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

INSTANTIATE_TEST_SUITE_P(Packs, ShippedPacksTest, ::testing::ValuesIn(ShippedPacks()),
                         [](const auto& info) {
                             // Gives names such as es_levels. GoogleTest accepts only ASCII
                             // letters, digits and underscores here, so a folder name with a
                             // hyphen would have to be converted first.
                             return info.param.language + "_" + info.param.file;
                         });

TEST(ShippedPacks, AtLeastTheFirstTwoLanguagesShip) {
    int english = 0, spanish = 0;
    for (const Pack& pack : ShippedPacks()) {
        english += pack.language == "en";
        spanish += pack.language == "es";
    }
    // Each file counts once, so 2 means that levels.json and puzzles.json are both there.
    EXPECT_EQ(english, 2);
    EXPECT_EQ(spanish, 2);
}

}  // namespace
