/*
 * Checks how a puzzle supply chooses rounds from a language's JSON file, tracks current and used
 * puzzles, and stores the used ones in the preferences. Tests write records with WriteFile, build
 * a manager with its random, loop and clear-on-complete flags, call Init to load a language, and
 * then draw rounds through Hand. Init removes stored puzzles from the current list, so a second
 * manager over the same preferences acts as a restart. The later tests feed in custom puzzles,
 * damaged or oversized progress, misuse and Turkish letter case.
 */
#include "puzzles/PuzzleManager.h"

#include <gtest/gtest.h>

#include "puzzles/JsonHelper.h"
#include "tests/puzzles/PuzzleTestScene.h"

namespace {

using namespace puzzles_testing;
using platform::LogLevel;
using WordPuzzles::JsonHelper;

// Longer than a normal round asks for (30), in words that still fit a row of 10.
const std::string kLong1 = "AAAAAAAAAA BBBBBBBBBB CCCCCCCCCC";
// Spaces count towards the limit: the text above has 30 letters but 32 characters, and this one
// has 34 characters.
const std::string kLong2 = "DDDDDDDDDD EEEEEEEEEE FFFFFFFFFF G";

PuzzleElement P(const std::string& puzzle, const std::string& clue,
                const std::string& category = "") {
    return PuzzleElement(puzzle, clue, category);
}

class PuzzleManagerTest : public PuzzleScene {
protected:
    PuzzleManagerTest() {
        WriteAsset("Puzzles/en/Keyboard.txt", "ABCDEFGHIJKLM\nNOPQRSTUVWXYZ");
        WriteAsset("Puzzles/es/Keyboard.txt", "ABCDEFGHIJKLMN\nÑOPQRSTUVWXYZ");
    }

    void WriteFile(const std::string& language, const std::string& file,
                   const std::vector<PuzzleElement>& records) {
        WriteAsset("Puzzles/" + language + "/" + file + ".json", PuzzleFile(records));
    }
    // The order matters: managers that do not choose at random hand these out as CAT, DOG, SUN.
    void WriteThree() {
        WriteFile("en", "puzzles", {P("CAT", "Pet"), P("DOG", "Pal"), P("SUN", "Sky")});
    }

    // The puzzles of the next `rounds` rounds, "none" for a round the supply could not give.
    std::vector<std::string> Hand(PuzzleManager& manager, int rounds) {
        std::vector<std::string> out;
        for (int i = 0; i < rounds; ++i) {
            // StartRound also clears the recorder's reports, so after several rounds only those of
            // the last one remain.
            Level* level = StartRound(manager);
            out.push_back(level ? level->Puzzle().Puzzle : "none");
        }
        return out;
    }
    static std::vector<std::string> Texts(const std::vector<PuzzleElement>& records) {
        std::vector<std::string> out;
        for (const PuzzleElement& p : records)
            out.push_back(p.Puzzle);
        return out;
    }
    using Strings = std::vector<std::string>;
};

TEST_F(PuzzleManagerTest, HandsOutInFileOrderThenNothingAndGoesOnAfterARestart) {
    WriteThree();
    auto& first = MakeManager("Puzzles", false, false, false);
    // The manager was given "Puzzles" and "EN", yet it reads en/puzzles.json and saves under
    // u_puzzles_en: both names are put into lower case.
    first.Init("EN");
    EXPECT_EQ(Hand(first, 1), Strings{"CAT"});
    first.Save();
    EXPECT_EQ(_prefs.GetString("u_puzzles_en"),
              "{\"Items\":[{\"Index\":0,\"Puzzle\":\"CAT\",\"Clue\":\"Pet\",\"Category\":\"\","
              "\"Username\":\"\",\"Difficulty\":0}]}");

    // Shares only the preference store with the first manager, so CAT is missing here purely
    // because it was saved.
    auto& restarted = MakeManager("Puzzles", false, false, false);
    restarted.Init("en");
    EXPECT_EQ(Hand(restarted, 3), (Strings{"DOG", "SUN", "none"}));
    EXPECT_EQ(_log.Count(LogLevel::Info, "No more puzzles left"), 1);
    // An exhausted supply leaves the last round's grid and keyboard alone.
    EXPECT_EQ(Tiles(*_grid), "SUN");
    // StartLevel returned null for the fourth puzzle, but CurrentLevel still points at the last
    // round that was played.
    EXPECT_EQ(restarted.CurrentLevel->Puzzle().Puzzle, "SUN");
}

TEST_F(PuzzleManagerTest, RecordWithAnEmptyClueOrTextIsNeverHandedOut) {
    WriteFile("en", "puzzles", {P("", "No text"), P("CAT", ""), P("DOG", "Pal")});
    auto& manager = MakeManager("puzzles", true, true, true);
    manager.Init("en");
    // Loading keeps all three records here; the two incomplete ones are left out only when rounds
    // are chosen.
    EXPECT_EQ(manager.AllPuzzles().size(), 3u);
    // DOG is the sole playable record, so each round uses up the supply and clear-on-complete
    // brings it back for the next.
    EXPECT_EQ(Hand(manager, 3), (Strings{"DOG", "DOG", "DOG"}));
}

TEST_F(PuzzleManagerTest, RandomChoiceIsAmongThePuzzlesThatFitARound) {
    WriteFile(
        "en", "puzzles",
        {P("APPLE", "a"), P(kLong1, "b"), P("BANANA", "c"), P(kLong2, "d"), P("CHERRIES", "e")});
    auto& manager = MakeManager("puzzles", true, false, false);
    manager.Init("en");
    // The answers index the puzzles that fit, not the whole file. Among APPLE, BANANA and
    // CHERRIES, 2 picks CHERRIES; of the remaining two, 0 picks APPLE; BANANA is last.
    _random.Script({2, 0, 0});
    EXPECT_EQ(Hand(manager, 4), (Strings{"CHERRIES", "APPLE", "BANANA", "none"}));
    // Only three draws for four rounds: with loop off, nothing is drawn once just the long puzzles
    // are left.
    EXPECT_EQ(_random.drawnRanges, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(Texts(manager.CurrentPuzzles()), (Strings{kLong1, kLong2}));
}

TEST_F(PuzzleManagerTest, WithLoopTheLongPuzzlesLeftAreHandedOutAtRandomAndNeverUsedUp) {
    WriteFile("en", "puzzles", {P("CAT", "a"), P(kLong1, "b"), P(kLong2, "c")});
    auto& manager = MakeManager("puzzles", true, true, false);
    manager.Init("en");
    // The first 0 takes CAT, the only one that fits. After that a long puzzle moves to the end of
    // the list when drawn: 1 takes kLong2, 0 takes kLong1 and leaves kLong2, kLong1, so the last 1
    // takes kLong1 again.
    _random.Script({0, 1, 0, 1});
    EXPECT_EQ(Hand(manager, 4), (Strings{"CAT", kLong2, kLong1, kLong1}));
    EXPECT_EQ(_random.drawnRanges, (std::vector<int>{1, 2, 2, 2}));
    EXPECT_EQ(manager.CurrentCount(), 2u);
    // The used count grows with each round handed out, repeats included, while the two long
    // puzzles also stay current.
    EXPECT_EQ(manager.UsedCount(), 4u);
}

TEST_F(PuzzleManagerTest, APuzzleDrawnPastAShorterLimitStillCountsForLaterRounds) {
    WriteFile("en", "puzzles", {P("ABCDEF", "a"), P("ABCDEFG", "b")});
    // Loop has to be on for the first call, as only then is a puzzle over the limit handed out.
    auto& manager = MakeManager("puzzles", false, true, false);
    manager.Init("en");
    // Nothing fits 3 characters: a random one is handed out and stays in the list, at its end.
    const PuzzleElement* drawn = manager.GetPuzzle(3, 0);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->Puzzle, "ABCDEF");
    // With loop off the supply can run dry, and the closing "none" shows that ABCDEF went back
    // into the list once, not twice.
    manager._bLoop = false;
    EXPECT_EQ(Hand(manager, 3), (Strings{"ABCDEFG", "ABCDEF", "none"}));
}

TEST_F(PuzzleManagerTest, ClearOnCompleteMakesTheUsedPuzzlesCurrentAgain) {
    WriteThree();
    auto& manager = MakeManager("puzzles", true, false, true);
    manager.Init("en");
    _random.Script({0, 0});
    EXPECT_EQ(Hand(manager, 2), (Strings{"CAT", "DOG"}));
    manager.Save();
    const std::string saved = _prefs.GetString("u_puzzles_en");

    // The 0 takes SUN, the last one left. The 2 is for the round after the refill and takes SUN
    // from the third place of the full list.
    _random.Script({0, 2});
    EXPECT_EQ(Hand(manager, 1), Strings{"SUN"});
    // The refill happens as soon as the last puzzle is handed out, not at the next request, so the
    // list is already full and the used list empty here.
    EXPECT_EQ(Texts(manager.CurrentPuzzles()), (Strings{"CAT", "DOG", "SUN"}));
    EXPECT_EQ(manager.UsedCount(), 0u);
    // An empty used list is never written: the store keeps the last list that was not empty.
    manager.Save();
    EXPECT_EQ(_prefs.GetString("u_puzzles_en"), saved);

    EXPECT_EQ(Hand(manager, 1), Strings{"SUN"});
    // The range shrinks from 3 to 1 as puzzles are used and returns to 3 after the refill.
    EXPECT_EQ(_random.drawnRanges, (std::vector<int>{3, 2, 1, 3}));
}

TEST_F(PuzzleManagerTest, LanguageSwitchKeepsEachLanguagesProgressUnderItsOwnKey) {
    WriteFile("en", "puzzles", {P("CAT", "Pet"), P("DOG", "Pal")});
    WriteFile("es", "puzzles", {P("GATO", "Mascota"), P("PERRO", "Amigo")});
    auto& manager = MakeManager("puzzles", false, false, false);
    manager.Init("en");
    EXPECT_EQ(Hand(manager, 1), Strings{"CAT"});

    // Init stores the progress of the language it leaves before loading the next; the test makes
    // no call to Save.
    manager.Init("es");
    const auto english = JsonHelper::FromJson<PuzzleElement>(_prefs.GetString("u_puzzles_en"));
    ASSERT_TRUE(english.has_value());
    EXPECT_EQ(Texts(*english), Strings{"CAT"});
    // No Spanish puzzle has been used yet, and an empty used list is not written.
    EXPECT_FALSE(_prefs.HasKey("u_puzzles_es"));
    EXPECT_EQ(_keyboard->LettersString(), "ABCDEFGHIJKLMNÑOPQRSTUVWXYZ");
    EXPECT_EQ(Hand(manager, 1), Strings{"GATO"});

    manager.Init("en");
    EXPECT_TRUE(_prefs.HasKey("u_puzzles_es"));
    EXPECT_EQ(_keyboard->LettersString(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // CAT was read back as used from the English key, so DOG is the only one left.
    EXPECT_EQ(Hand(manager, 2), (Strings{"DOG", "none"}));
}

TEST_F(PuzzleManagerTest, CustomPuzzleIsPlayedButNeverRecorded) {
    WriteThree();
    auto& manager = MakeManager("puzzles", false, false, false);
    manager.Init("en");

    Level* level = manager.StartLevelCustom("Greeting", "HOLA", "custom");
    ASSERT_NE(level, nullptr);
    // This round does not go through StartRound, so the recorder must be given the level by hand;
    // otherwise taps would be noted but never reach the round.
    _recorder.level = level;
    EXPECT_EQ(level->Puzzle().Clue, "Greeting");
    EXPECT_EQ(level->Puzzle().Category, "custom");
    for (const char* letter : {"H", "O", "L", "A"})
        Tap(*_keyboard, letter);
    EXPECT_TRUE(_recorder.Won());

    // The custom text came from outside the supply: no puzzle left the current list, none was
    // marked used, and so Save has nothing to write.
    EXPECT_EQ(manager.CurrentCount(), 3u);
    EXPECT_EQ(manager.UsedCount(), 0u);
    manager.Save();
    EXPECT_FALSE(_prefs.HasKey("u_puzzles_en"));
    EXPECT_EQ(Hand(manager, 1), Strings{"CAT"});
}

TEST_F(PuzzleManagerTest, CustomPuzzleTextIsComposedLikeAFilesText) {
    WriteThree();
    auto& manager = MakeManager("puzzles", false, false, false);
    manager.Init("en");
    // The two escaped bytes are the combining acute accent U+0301. Composed with the E before
    // them, they make one character, so five code points become the four tiles of CAFÉ.
    Level* level = manager.StartLevelCustom("Drink", "CAFE\xCC\x81", "custom");  // E + accent
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Puzzle().Puzzle, "CAFÉ");
    EXPECT_EQ(Tiles(*_grid), "CAFÉ");
    // The keyboard stays as its file gives it; an accented letter in the text adds no key.
    EXPECT_EQ(_keyboard->LettersString(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

TEST_F(PuzzleManagerTest, OnceAPuzzleIsUsedItsTwinIsNotOfferedAfterTheNextInit) {
    WriteFile("en", "puzzles",
              {P("CAT", "Pet", "Animals"), P("CAT", "Pet", "Home"), P("DOG", "Pal")});
    // Used puzzles are matched by text and clue, not by category. Handing out the first CAT
    // removes just that record, but the next Init compares both with the used list and drops the
    // twin as well.
    auto& manager = MakeManager("puzzles", false, false, false);
    manager.Init("en");
    EXPECT_EQ(Hand(manager, 1), Strings{"CAT"});
    EXPECT_EQ(Texts(manager.CurrentPuzzles()), (Strings{"CAT", "DOG"}));
    manager.Init("en");
    EXPECT_EQ(Texts(manager.CurrentPuzzles()), Strings{"DOG"});
}

TEST_F(PuzzleManagerTest, UnreadableProgressCountsAsEmptyAndIsKeptAside) {
    WriteThree();
    // JSON cut off in the middle. The raw text moves to a key ending in ".broken", so a later save
    // under the normal key does not destroy it.
    _prefs.SetString("u_puzzles_en", "{\"Items\":[{\"Puzzle\":\"CAT\"");
    auto& manager = MakeManager("puzzles", false, false, false);
    manager.Init("en");
    EXPECT_EQ(manager.CurrentCount(), 3u);
    EXPECT_EQ(_prefs.GetString("u_puzzles_en.broken"), "{\"Items\":[{\"Puzzle\":\"CAT\"");
    EXPECT_EQ(_log.Count(LogLevel::Error, "u_puzzles_en"), 1);
}

TEST_F(PuzzleManagerTest, ProgressOverTheLimitsOfOutsideJsonIsKeptAsideLikeDamage) {
    WriteThree();
    // The brackets balance, so this is well-formed JSON; its nesting depth alone rules it out. CAT
    // in it does not count as used, which is why three puzzles stay current.
    const std::string deep = R"({"Items":[{"Puzzle":"CAT","Clue":"Pet","Deep":)" +
                             std::string(100000, '[') + std::string(100000, ']') + "}]}";
    _prefs.SetString("u_puzzles_en", deep);
    auto& manager = MakeManager("puzzles", false, false, false);
    manager.Init("en");
    EXPECT_EQ(manager.CurrentCount(), 3u);
    EXPECT_EQ(manager.UsedCount(), 0u);
    EXPECT_EQ(_prefs.GetString("u_puzzles_en.broken"), deep);
    EXPECT_EQ(_log.Count(LogLevel::Error, "nested deeper than 64 levels"), 1);
}

TEST_F(PuzzleManagerTest, StoredLongClueIsCutAsTheFileIsSoTheUsedPuzzleStillMatches) {
    // All ASCII, so the byte length compared below equals the number of characters.
    const std::string longClue(PuzzleManager::MaxClueLength + 50, 'c');
    WriteFile("en", "puzzles", {P("CAT", longClue), P("DOG", "Pal")});
    _prefs.SetString("u_puzzles_en",
                     R"({"Items":[{"Puzzle":"CAT","Clue":")" + longClue + R"("}]})");
    auto& manager = MakeManager("puzzles", false, false, false);
    manager.Init("en");
    // Both clues are cut to the same length before they are compared. If only the file's clue were
    // cut, the two would differ and CAT would be offered again.
    EXPECT_EQ(Texts(manager.CurrentPuzzles()), Strings{"DOG"});
    ASSERT_EQ(manager.UsedCount(), 1u);
    EXPECT_EQ(manager.UsedPuzzles()[0].Clue.size(), PuzzleManager::MaxClueLength);
    EXPECT_EQ(_log.Count(LogLevel::Warning, "'u_puzzles_en' has 1 clue longer than"), 1);
}

TEST_F(PuzzleManagerTest, StoredEntriesWithoutTextsNeverComeBackAsRounds) {
    WriteFile("en", "puzzles", {P("CAT", "Pet"), P("DOG", "Pal")});
    // A bare number, a record with empty texts and one good record: only CAT counts as used. DOG
    // is then the last puzzle, and the refill brings back CAT and DOG without a blank entry.
    _prefs.SetString("u_puzzles_en",
                     R"({"Items":[1,{"Puzzle":"","Clue":""},{"Puzzle":"CAT","Clue":"Pet"}]})");
    auto& manager = MakeManager("puzzles", false, false, true);
    manager.Init("en");
    EXPECT_EQ(manager.UsedCount(), 1u);
    EXPECT_EQ(Hand(manager, 1), Strings{"DOG"});
    EXPECT_EQ(Texts(manager.CurrentPuzzles()), (Strings{"CAT", "DOG"}));
}

TEST_F(PuzzleManagerTest, MisuseIsLoggedAndGivesNoRound) {
    WriteThree();
    auto& manager = MakeManager("puzzles", false, false, false);
    EXPECT_EQ(manager.StartLevel(), nullptr);
    EXPECT_EQ(_log.Count(LogLevel::Error, "before it was loaded"), 1);

    // A name made only of spaces counts as no name. Init then gives up before marking the manager
    // as loaded, so StartLevel still returns null.
    manager._fileName = "  ";
    manager.Init("en");
    EXPECT_EQ(_log.Count(LogLevel::Error, "NO FILE NAME!!"), 1);
    EXPECT_FALSE(manager.bHasinit);
    EXPECT_EQ(manager.StartLevel(), nullptr);
}

TEST_F(PuzzleManagerTest, ATurkishSupplyPlaysItsRoundsInTurkishCase) {
    // The shared test list has no Turkish entry, so this test brings its own.
    WordPuzzles::LanguageList languages(1);
    languages[0].LanguageCode = "tr";
    languages[0].HasPuzzles = true;
    // A keyboard file in small letters still gives the Turkish capitals.
    WriteAsset("Puzzles/tr/Keyboard.txt", "ıi kt ap");
    WriteFile("tr", "puzzles", {P("kitap", "Okunur")});
    auto& manager = MakeManager("puzzles", false, false, false);
    manager._languages = &languages;
    manager.Init("tr");
    Level* level = StartRound(manager);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(_keyboard->LettersString(), "AIİKPT");
    Tap(*_keyboard, "I");
    Tap(*_keyboard, "İ");
    EXPECT_EQ(_recorder.reports, (Strings{"wrong:I", "right:İ"}));
    // Only the second of the five tiles is open, the place of İ in KİTAP.
    EXPECT_EQ(Shown(*_grid), "_İ___");
}

}  // namespace
