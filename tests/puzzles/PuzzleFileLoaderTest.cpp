/*
 * Checks how text files in an asset folder become puzzle records, keyboards and bilingual word
 * pairs. A test writes its files first, then calls the static loader and looks at the result
 * together with the log, since a failed load shows as missing data plus an error line. Keyboards
 * pass through a cache that outlives a single call, and several tests load "en" with different
 * contents, so such a test needs the cache empty when it starts. Random keyboards are made
 * predictable by scripting the draws in the order in which the loader asks for them.
 */
#include "puzzles/PuzzleFileLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "platform/text/Utf8.h"
#include "tests/puzzles/PuzzleTestScene.h"

namespace {

using namespace puzzles_testing;
using platform::LogLevel;

class PuzzleFileLoaderTest : public PuzzleScene {
protected:
    std::vector<PuzzleElement> Load(const std::string& file, const std::string& language) {
        return PuzzleFileLoader::LoadPuzzleFile(_assets, TestLanguages(), file, language);
    }
    // With force the language's own folder is read even if the language counts as having no
    // puzzles; without it such a language gets the English keyboard.
    std::string Keyboard(const std::string& language, bool force = true) {
        return PuzzleFileLoader::LoadKeyboard(_assets, TestLanguages(), language, force);
    }
};

TEST_F(PuzzleFileLoaderTest, ReadsEveryRecordInFileOrderWithTextsInNfc) {
    // "CAFE" + combining acute, as some editors save it.
    WriteAsset("Puzzles/en/puzzles.json",
               "[{\"Puzzle\":\"CAFE\xCC\x81\",\"Clue\":\"Drink\",\"Category\":\"Food\"},"
               "{\"Puzzle\":\"\",\"Clue\":\"No text\"},"
               "{\"Puzzle\":\"DOG\",\"Clue\":\"\",\"Index\":7,\"Difficulty\":2}]");
    const auto records = Load("puzzles", "en");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].Puzzle, "CAFÉ");
    // The file holds five code points; E and its accent joined into É make four, so the accent is
    // no character by itself.
    EXPECT_EQ(platform::text::Length(records[0].Puzzle), 4u);
    EXPECT_EQ(records[1].Clue, "No text");  // empty texts are for the supply to drop
    EXPECT_EQ(records[2].Puzzle, "DOG");
    EXPECT_EQ(records[2].Index, 7);
    EXPECT_EQ(_log.Count(LogLevel::Error, ""), 0);
}

TEST_F(PuzzleFileLoaderTest, LanguageWithoutPuzzlesReadsTheEnglishFolder) {
    WriteAsset("Puzzles/en/levels.json", R"([{"Puzzle":"CAT","Clue":"Pet"}])");
    WriteAsset("Puzzles/es/levels.json", R"([{"Puzzle":"GATO","Clue":"Mascota"}])");
    // This file exists and is still passed over: the language list decides which languages have
    // puzzles, not the presence of a file.
    WriteAsset("Puzzles/fr/levels.json", R"([{"Puzzle":"CHAT","Clue":"Animal"}])");
    struct Case {
        const char* language;
        const char* puzzle;
    } cases[] = {{"en", "CAT"}, {"ES", "GATO"}, {"fr", "CAT"}, {"de", "CAT"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        const auto records = Load("levels", c.language);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].Puzzle, c.puzzle);
    }
}

TEST_F(PuzzleFileLoaderTest, BrokenPuzzleFileGivesNoRecordsAndOneErrorNamingIt) {
    const std::string record = R"({"Puzzle":"CAT","Clue":"Pet"})";
    struct Case {
        const char* what;
        std::optional<std::string> text;  // nullopt: no file at all
        const char* reason;               // in the error line
    } cases[] = {
        {"missing", std::nullopt, "missing"},
        {"not JSON", "[{\"Puzzle\":\"CAT\",", "not valid JSON"},
        {"an object, not an array", "{\"Puzzle\":\"CAT\",\"Clue\":\"Pet\"}", "not a JSON array"},
        // Deep enough to overflow the stack of any reader that recurses.
        {"nested 100,000 levels deep",
         "[" + record + "," + std::string(100000, '[') + std::string(100000, ']') + "]",
         "nested deeper than 64 levels"},
        {"larger than the limit for outside JSON",
         "[" + record + ",{\"Clue\":\"" + std::string(17u << 20, 'x') + "\"}]", "larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ec;
        // Clears what the case before has left, so that a case without a file finds none wherever
        // it stands in the table. The overload with ec does not throw when the file system reports
        // an error.
        fs::remove(_folder.Path() / "assets/Puzzles/en/broken.json", ec);
        if (c.text) WriteAsset("Puzzles/en/broken.json", *c.text);
        _log.Clear();
        // Nothing is salvaged: the deep and the oversized text both start with a valid CAT record,
        // and it is dropped with the rest.
        EXPECT_TRUE(Load("broken", "en").empty());
        EXPECT_EQ(_log.Count(LogLevel::Error, "Puzzles/en/broken"), 1);
        EXPECT_EQ(_log.Count(LogLevel::Error, c.reason), 1);
    }
}

TEST_F(PuzzleFileLoaderTest, KeyboardIsTheFileUpperCasedWithoutBreaksOrSpacesAndSorted) {
    // The order is alphabetical and not by code point: Ñ comes between N and O, although its code
    // is higher than that of Z. " ñ o\nn a b " loses its spaces and break, becomes ÑONAB and is
    // sorted to ABNÑO.
    struct Case {
        const char* language;
        const char* file;
        const char* keyboard;
    } cases[] = {
        {"en", "qwerty\r\nasdf gh\n", "ADEFGHQRSTWY"},
        {"es", " ñ o\nn a b ", "ABNÑO"},
        {"fr", "éeaza\n", "AAEÉZ"},  // a letter listed twice gives two keys
        {"de", "sßz\n", "SßZ"},      // ß is one key of its own, not two S keys
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        WriteAsset(std::string("Puzzles/") + c.language + "/Keyboard.txt", c.file);
        EXPECT_EQ(Keyboard(c.language), c.keyboard);
    }
}

TEST_F(PuzzleFileLoaderTest, KeyboardIsReadOncePerLanguage) {
    WriteAsset("Puzzles/en/Keyboard.txt", "ab");
    EXPECT_EQ(Keyboard("en"), "AB");
    WriteAsset("Puzzles/en/Keyboard.txt", "xyz");
    // The file now says xyz; the old answer shows that it was not read again.
    EXPECT_EQ(Keyboard("en"), "AB");
    EXPECT_TRUE(PuzzleFileLoader::IsKeyboardCached("en"));

    // A missing keyboard is remembered as empty too: one error line, not one per round.
    EXPECT_EQ(Keyboard("es"), "");
    EXPECT_EQ(Keyboard("es"), "");
    EXPECT_EQ(_log.Count(LogLevel::Error, "Puzzles/es/Keyboard"), 1);
}

TEST_F(PuzzleFileLoaderTest, UnforcedKeyboardOfALanguageWithoutPuzzlesIsTheEnglishOne) {
    WriteAsset("Puzzles/en/Keyboard.txt", "ab");
    WriteAsset("Puzzles/fr/Keyboard.txt", "cd");
    EXPECT_EQ(Keyboard("fr", false), "AB");
    // Still the French letters after the unforced call, so the English keyboard was not remembered
    // under "fr".
    EXPECT_EQ(Keyboard("fr", true), "CD");
}

TEST(RemoveDuplicatesTest, KeepsTheFirstOccurrenceOfEachCharacter) {
    // Works on characters, not bytes: Ñ and Á both begin with the byte C3 in UTF-8, and a bytewise
    // pass would tear the Á in ÑAÑÁA apart. A space is treated like a letter.
    struct Case {
        const char* input;
        const char* output;
    } cases[] = {{"HELLO WORLD", "HELO WRD"}, {"ÑAÑÁA", "ÑAÁ"}, {"", ""}, {"ABC", "ABC"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(PuzzleFileLoader::RemoveDuplicates(c.input), c.output);
    }
}

TEST_F(PuzzleFileLoaderTest, RandomizedKeyboardFillsThePuzzleTo27FromTheDeduplicatedLetters) {
    WriteAsset("Puzzles/es/Keyboard.txt", "c b\nb a");
    // 22 fill letters cycling through the pool, then one split bit per character: the fill
    // letters go first, the puzzle's own characters after them, each group in its order.
    std::string expectedFill;
    // 27 minus the 5 characters of HELLO leaves 22 letters to draw. The file gives A, B, B, C,
    // reduced to ABC, so a draw of i % 3 picks A, B and C in turn.
    for (int i = 0; i < 22; ++i) {
        _random.Script({i % 3});
        expectedFill += "ABC"[i % 3];
    }
    // The puzzle's characters stand ahead of the fill before the split, so the first five bits
    // belong to HELLO. A 1 sends a character to the front group and a 0 to the back one, which
    // puts the fill first.
    for (int i = 0; i < 27; ++i)
        _random.Script({i < 5 ? 0 : 1});

    const std::string keyboard = PuzzleFileLoader::GetRandomizedKeyboard(_assets, "es", "HELLO");

    EXPECT_EQ(keyboard, expectedFill + "HELLO");
    // The pool held each letter once: three letters to draw from, not four.
    ASSERT_EQ(_random.drawnRanges.size(), 22u + 27u);
    EXPECT_TRUE(std::all_of(_random.drawnRanges.begin(), _random.drawnRanges.begin() + 22,
                            [](int n) { return n == 3; }));
    // Building a random keyboard leaves no entry in the cache that LoadKeyboard answers from.
    EXPECT_FALSE(PuzzleFileLoader::IsKeyboardCached("es"));
}

TEST_F(PuzzleFileLoaderTest, RandomizedKeyboardOfALongPuzzleIsItsOwnCharactersSplitInTwo) {
    WriteAsset("Puzzles/en/Keyboard.txt", "abc");
    const std::string puzzle = "ABCDEFGHIJKLMNOPQRSTUVWXYZ 12Ñ";  // 30 characters
    const auto characters = platform::text::SplitCodePoints(puzzle);
    std::string ones, zeros;
    // Every third character, starting with A, gets a 1: 10 go to the front and 20 to the back. The
    // puzzle is already longer than 27, so no letters are added, and none are cut off either.
    for (size_t i = 0; i < characters.size(); ++i) {
        const int bit = (i % 3 == 0) ? 1 : 0;
        _random.Script({bit});
        (bit ? ones : zeros) += characters[i];
    }
    EXPECT_EQ(PuzzleFileLoader::GetRandomizedKeyboard(_assets, "en", puzzle), ones + zeros);
    EXPECT_EQ(_random.drawnRanges.size(), 30u);  // split bits only, no fill letters
}

TEST_F(PuzzleFileLoaderTest, RandomizedKeyboardWithoutAKeyboardFileIsThePuzzleAlone) {
    const std::string keyboard = PuzzleFileLoader::GetRandomizedKeyboard(_assets, "xx", "SOL");
    EXPECT_EQ(keyboard, "SOL");  // every split bit 0 keeps the order
    EXPECT_EQ(_log.Count(LogLevel::Error, "Puzzles/xx/Keyboard"), 1);
}

TEST_F(PuzzleFileLoaderTest, BilingualFilesPairLineByLineAndDropUntranslatedWords) {
    WriteAsset("Bilingual/Easy/en.txt", "dog\r\ncat\r\nNull\r\nbird\r\n\r\nfish\r\n");
    WriteAsset("Bilingual/Easy/es.txt", "perro\r\ngato\r\nnada\r\nnULL\r\nvacío\r\npez\r\n");
    // The first language supplies the clues, the second the puzzles.
    const auto records = PuzzleFileLoader::LoadBilingual(_assets, "EN", "es");
    ASSERT_EQ(records.size(), 3u);
    const std::pair<const char*, const char*> pairs[] = {
        {"PERRO", "DOG"}, {"GATO", "CAT"}, {"PEZ", "FISH"}};
    for (size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(records[i].Puzzle, pairs[i].first);
        EXPECT_EQ(records[i].Clue, pairs[i].second);
        EXPECT_EQ(records[i].Category, "bilingual");
        EXPECT_EQ(records[i].Username, "");
        EXPECT_EQ(records[i].Difficulty, 0);
    }
    EXPECT_EQ(_log.Count(LogLevel::Error, ""), 0);
}

TEST_F(PuzzleFileLoaderTest, BilingualCountMismatchIsLoggedAndTheShorterFileDecides) {
    // "five" has no partner and is left out; the four complete pairs survive.
    WriteAsset("Bilingual/Easy/en.txt", "one\ntwo\nthree\nfour\nfive");
    WriteAsset("Bilingual/Easy/es.txt", "uno\ndos\ntres\ncuatro");
    const auto records = PuzzleFileLoader::LoadBilingual(_assets, "en", "es");
    EXPECT_EQ(records.size(), 4u);
    EXPECT_EQ(records.back().Puzzle, "CUATRO");
    EXPECT_EQ(records.back().Clue, "FOUR");
    EXPECT_EQ(_log.Count(LogLevel::Error, "Bilingual count missmatch."), 1);
}

TEST_F(PuzzleFileLoaderTest, PlainTextAssetsOverTheirSizeLimitAreRefusedWithOneError) {
    WriteAsset("Puzzles/en/Keyboard.txt",
               std::string(PuzzleFileLoader::kMaxKeyboardBytes + 1, 'a'));
    WriteAsset("Bilingual/Easy/en.txt",
               std::string(PuzzleFileLoader::kMaxBilingualBytes, 'a') + "\nb");
    WriteAsset("Bilingual/Easy/es.txt", "uno\ndos");
    EXPECT_EQ(Keyboard("en"), "");
    EXPECT_EQ(PuzzleFileLoader::GetRandomizedKeyboard(_assets, "en", "SOL").size(), 3u);
    // A file over the limit empties the result whether it would give the clues or the puzzles.
    EXPECT_TRUE(PuzzleFileLoader::LoadBilingual(_assets, "en", "es").empty());
    EXPECT_TRUE(PuzzleFileLoader::LoadBilingual(_assets, "es", "en").empty());
    // Two each: the keyboard file is refused once for LoadKeyboard and once for the random
    // keyboard, the bilingual file once in each direction.
    EXPECT_EQ(_log.Count(LogLevel::Error, "'Puzzles/en/Keyboard' is larger than"), 2);
    EXPECT_EQ(_log.Count(LogLevel::Error, "'Bilingual/Easy/en' is larger than"), 2);
}

// A clue of a hundred thousand characters would stall the text shaper on every frame.
TEST_F(PuzzleFileLoaderTest, ClueLongerThanTheLimitIsCutAtACharacterWithOneWarning) {
    // The limit counts characters, not bytes: a clue of é cut at the limit still takes 2 * limit
    // bytes.
    const size_t limit = PuzzleManager::MaxClueLength;
    const std::string fits(limit, 'a');
    std::string longClue;
    for (int i = 0; i < 100000; ++i)
        longClue += "é";
    WriteAsset("Puzzles/en/puzzles.json", "[{\"Puzzle\":\"CAT\",\"Clue\":\"" + longClue +
                                              "\"},{\"Puzzle\":\"DOG\",\"Clue\":\"" + fits +
                                              "\"}," + "{\"Puzzle\":\"OWL\",\"Clue\":\"" + fits +
                                              "ñ\"}]");
    const auto records = Load("puzzles", "en");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(platform::text::Length(records[0].Clue), limit);
    EXPECT_EQ(records[0].Clue, longClue.substr(0, 2 * limit));  // whole characters only
    EXPECT_EQ(records[1].Clue, fits);
    EXPECT_EQ(records[2].Clue, fits);
    // One line for the file, not one per clue: the 2 are those of CAT and OWL, the latter over by
    // a single ñ. DOG's clue, exactly at the limit, is not counted.
    EXPECT_EQ(_log.Count(LogLevel::Warning, "'Puzzles/en/puzzles' has 2 clues longer than"), 1);

    WriteAsset("Bilingual/Easy/en.txt", "dog\n" + std::string(limit + 5, 'b'));
    WriteAsset("Bilingual/Easy/es.txt", "perro\nlargo");
    const auto pairs = PuzzleFileLoader::LoadBilingual(_assets, "en", "es");
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[1].Clue, std::string(limit, 'B'));
    EXPECT_EQ(_log.Count(LogLevel::Warning, "'Bilingual/Easy/en' has 1 clue longer than"), 1);
}

}  // namespace
