#include "puzzles/Level.h"

#include <gtest/gtest.h>

#include "platform/text/Utf8.h"
#include "tests/puzzles/PuzzleTestScene.h"

namespace {

using namespace puzzles_testing;

constexpr const char* kEnglishKeys = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr const char* kSpanishKeys = "ABCDEFGHIJKLMNÑOPQRSTUVWXYZ";

TEST(LevelFoldingTest, AccentedVowelsMatchTheirPlainLetterAndLettersOfTheirOwnDoNot) {
    struct Case {
        const char* a;
        const char* b;
        bool match;
    } cases[] = {
        {"É", "e", true},  {"ë", "E", true},       {"á", "A", true},  {"À", "a", true},
        {"Â", "a", true},  {"Ä", "a", true},       {"Ã", "a", true},  {"Å", "a", true},
        {"Ā", "a", true},  {"Í", "i", true},       {"Õ", "o", true},  {"Ü", "u", true},
        {"Ÿ", "y", true},  {"Ŷ", "y", true},       {"Ş", "s", true},  {"Ğ", "g", true},
        {"Ŵ", "w", true},  {"ẞ", "ß", true},       {"Ñ", "n", false}, {"Ç", "c", false},
        {"ß", "s", false}, {"ß", "b", false},      {"ẞ", "S", false}, {"7", "7", true},
        {"-", "-", true},  {"CAFÉ", "cafe", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " ~ " + c.b);
        EXPECT_EQ(Level::CompareStrings(c.a, c.b), c.match);
    }
    EXPECT_EQ(Level::CleanString("ÁRBOL Ñandú"), "arbol ñandu");
}

TEST(LevelFoldingTest, ThePuzzleLanguageDecidesWhichIsMatch) {
    struct Case {
        const char* a;
        const char* b;
        const char* language;
        bool match;
    } cases[] = {
        // Turkish: dotted and dotless i are two letters in either case.
        {"İ", "i", "tr", true},
        {"I", "ı", "tr", true},
        {"İ", "I", "tr", false},
        {"i", "ı", "tr", false},
        {"i", "I", "tr", false},
        {"İ", "i", "az", true},
        {"Ş", "s", "tr", true},
        {"Ğ", "G", "tr", true},
        {"Ö", "o", "tr", true},
        {"Ü", "U", "tr", true},
        {"Ç", "C", "tr", false},
        {"İSTANBUL", "istanbul", "tr", true},
        {"ISPARTA", "ısparta", "tr", true},
        // Elsewhere İ is an I with a dot (one letter, never a dot of its own) and ı an i.
        {"İ", "i", "en", true},
        {"İ", "I", "en", true},
        {"ı", "I", "en", true},
        {"ı", "i", "", true},
        // Greek: the final sigma is a sigma, accented vowels fold onto their plain letter.
        {"ς", "Σ", "el", true},
        {"ς", "σ", "el", true},
        {"ΟΔΟΣ", "οδος", "el", true},
        {"ά", "Α", "el", true},
        {"Ώ", "ω", "el", true},
        {"ΐ", "Ι", "el", true},
        {"Ψ", "Σ", "el", false},
        // Cyrillic: Ё is a letter of its own.
        {"ё", "Ё", "ru", true},
        {"Ё", "Е", "ru", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " ~ " + c.b + " in '" + c.language + "'");
        EXPECT_EQ(Level::CompareStrings(c.a, c.b, c.language), c.match);
        // One character folds to one character: a tile never gains a mark no key can find.
        EXPECT_EQ(platform::text::Length(Level::CleanString(c.a, c.language)),
                  platform::text::Length(c.a));
    }
}

class LevelTest : public PuzzleScene {
protected:
    LevelTest() : _level(&_recorder) {
        _grid = &MakeGrid();
        _keyboard = &MakeKeyboard();
        _recorder.level = &_level;
    }

    void Start(const std::string& puzzle, const std::string& keys = kEnglishKeys) {
        _keyboard->SetKeyboard(keys);
        _level.StartLevel(PuzzleElement(puzzle, "clue", "test"), _keyboard, _grid);
        _recorder.reports.clear();
        _recorder.taps.clear();
    }
    void TapAll(const std::vector<std::string>& letters) {
        for (const std::string& l : letters)
            Tap(*_keyboard, l);
    }

    Level _level;
};

TEST_F(LevelTest, EachTapReportsItsOutcomeAndTheLastLetterWinsTheRound) {
    struct Case {
        const char* puzzle;
        const char* keys;
        std::vector<std::string> taps;
        std::vector<std::string> reports;
        const char* shown;  // the grid afterwards
    } cases[] = {
        {"CAFÉ",
         kEnglishKeys,
         {"C", "A", "F", "E"},
         {"right:C", "right:CA", "right:CAF", "won"},
         "CAFÉ"},
        {"AÑO",
         kSpanishKeys,
         {"N", "Ñ", "A", "O"},
         {"wrong:N", "right:Ñ", "right:ÑA", "won"},
         "AÑO"},
        // Digits and punctuation need their tap too; the keyboard offers them.
        {"X-RAY 2",
         kEnglishKeys,
         {"X", "R", "A", "Y", "2", "-"},
         {"right:X", "right:XR", "right:XRA", "right:XRAY", "right:XRAY2", "won"},
         "X-RAY.2"},
        {"4X4", kEnglishKeys, {"X", "4"}, {"right:X", "won"}, "4X4"},
        // The space between two words never needs a tap.
        {"THE CAT",
         kEnglishKeys,
         {"T", "H", "Q", "E", "C", "A"},
         {"right:T", "right:TH", "wrong:Q", "right:THE", "right:THEC", "won"},
         "THE.CAT"},
        // ß is a letter of its own: S does not find it, its own key does.
        {"Straße",
         kEnglishKeys,
         {"S", "T", "R", "A", "E", "ß"},
         {"right:S", "right:ST", "right:STR", "right:STRA", "right:STRAE", "won"},
         "STRAßE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.puzzle);
        Start(c.puzzle, c.keys);
        TapAll(c.taps);
        EXPECT_EQ(_recorder.reports, c.reports);
        EXPECT_EQ(Shown(*_grid), c.shown);
        EXPECT_EQ(_level.CheckVictory(), _recorder.Won());
    }
}

// A language's keyboard as a round gets it: the shipped one, or for Turkish (whose packs come
// with their own keyboard file) the alphabet without the letters that fold onto another.
std::string ShippedKeys(const std::string& code) {
    if (code == "tr") return "ABCÇDEFGHIİJKLMNOPRSTUVYZ";
    platform::AssetLoader assets(HANGMAN_ASSETS_DIR);
    PuzzleFileLoader::ResetKeyboardCache();
    return PuzzleFileLoader::LoadKeyboard(assets, {}, code, true);
}

TEST_F(LevelTest, TurkishAndGreekRoundsAreWonFromTheirOwnKeyboards) {
    struct Case {
        const char* language;
        const char* puzzle;
        std::vector<std::string> taps;
        const char* halfway;  // the grid after the first half of the taps
        const char* shown;    // the grid at the win
    } cases[] = {
        // Written in capitals or small letters, İ and I are two keys and each finds its own.
        {"tr",
         "IŞIK İĞNE ÇÖZÜM",
         {"I", "S", "K", "N", "İ", "G", "E", "Ç", "O", "Z", "U", "M"},
         "IŞIK.İĞN_|_____",
         "IŞIK.İĞNE|ÇÖZÜM"},
        {"tr",
         "ışık iğne çözüm",
         {"I", "S", "K", "N", "İ", "G", "E", "Ç", "O", "Z", "U", "M"},
         "IŞIK.İĞN_|_____",
         "IŞIK.İĞNE|ÇÖZÜM"},
        // Σ finds the final ς as well as σ; accented vowels come with their plain key.
        {"el", "ΣΟΦΟΣ ΘΆΛΑΣΣΑ", {"Σ", "Ο", "Φ", "Θ", "Α", "Λ"}, "ΣΟΦΟΣ|____ΣΣ_", "ΣΟΦΟΣ|ΘΆΛΑΣΣΑ"},
        {"el", "σοφος θάλασσα", {"Σ", "Ο", "Φ", "Θ", "Α", "Λ"}, "ΣΟΦΟΣ|____ΣΣ_", "ΣΟΦΟΣ|ΘΆΛΑΣΣΑ"},
        {"ru", "ёлка", {"Ё", "Л", "К", "А"}, "ЁЛ__", "ЁЛКА"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + ": " + c.puzzle);
        const std::string keys = ShippedKeys(c.language);
        _keyboard->SetKeyboard(keys);
        _level.StartLevel(PuzzleElement(c.puzzle, "clue", "test"), _keyboard, _grid, c.language);
        _recorder.reports.clear();
        // The keyboard needed no key of its own for any letter of the puzzle.
        EXPECT_EQ(_keyboard->LettersString(), keys);
        const size_t half = c.taps.size() / 2;
        for (size_t i = 0; i < c.taps.size(); ++i) {
            if (i == half) {
                EXPECT_EQ(Shown(*_grid), c.halfway);
            }
            Tap(*_keyboard, c.taps[i]);
        }
        EXPECT_TRUE(_recorder.Won());
        EXPECT_EQ(_level.WrongTaps(), 0);
        EXPECT_EQ(Shown(*_grid), c.shown);
    }
}

TEST_F(LevelTest, InTurkishTheOtherIIsAWrongGuess) {
    _keyboard->SetKeyboard(ShippedKeys("tr"));
    _level.StartLevel(PuzzleElement("kitap", "clue", "test"), _keyboard, _grid, "tr");
    _recorder.reports.clear();
    Tap(*_keyboard, "I");
    Tap(*_keyboard, "İ");
    EXPECT_EQ(_recorder.reports, (std::vector<std::string>{"wrong:I", "right:İ"}));
    EXPECT_EQ(Shown(*_grid), "_İ___");
    // A letter typed on a physical keyboard takes the language's capital too.
    EXPECT_EQ(_keyboard->Type("k"), KeyboardComponent::TypeResult::Typed);
    EXPECT_EQ(_keyboard->Type("i"), KeyboardComponent::TypeResult::AlreadyTyped);
    EXPECT_EQ(_keyboard->Type("ı"), KeyboardComponent::TypeResult::AlreadyTyped);
}

TEST_F(LevelTest, APuzzleLetterTheKeyboardLacksGetsItsKeyInTheLanguagesCapital) {
    struct Case {
        const char* language;
        const char* puzzle;
        const char* added;  // the keys appended to a keyboard without i
    } cases[] = {
        {"tr", "iı", "İI"},
        {"en", "iı", "I"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        _keyboard->SetKeyboard("AB");
        _level.StartLevel(PuzzleElement(c.puzzle, "clue", "test"), _keyboard, _grid, c.language);
        EXPECT_EQ(_keyboard->LettersString(), std::string("AB") + c.added);
    }
}

TEST_F(LevelTest, AKeyCountsOnceHoweverOftenItIsTapped) {
    Start("CAT");
    TapAll({"Z", "Z", "C", "C"});
    EXPECT_EQ(_recorder.taps, (std::vector<std::string>{"Z", "C"}));
    EXPECT_EQ(_recorder.reports, (std::vector<std::string>{"wrong:Z", "right:C"}));
    EXPECT_EQ(_level.WrongTaps(), 1);
    EXPECT_EQ(_level.ErrorLetters(), "Z");
}

TEST_F(LevelTest, WrongTapsCountsNothingInARoundWonWithoutMistakes) {
    Start("ÁRBOL", kSpanishKeys);
    TapAll({"A", "R", "B", "O", "L"});
    EXPECT_TRUE(_recorder.Won());
    EXPECT_EQ(_level.WrongTaps(), 0);
}

TEST_F(LevelTest, HintPicksAnUnfoundCharacterOncePerOccurrenceAndTapsItsKey) {
    struct Case {
        const char* puzzle;
        std::vector<std::string> found;  // tapped before the hint
        int answer;                      // the scripted draw
        int candidates;                  // the size of the list it drew from
        const char* tapped;              // the key the hint tapped
    } cases[] = {
        {"PAPA", {"P"}, 1, 2, "A"}, {"ABB", {}, 0, 3, "A"},    {"ABB", {}, 1, 3, "B"},
        {"ABB", {}, 2, 3, "B"},     {"A B", {"A"}, 0, 1, "B"}, {"CAFÉ", {"C", "A", "F"}, 0, 1, "E"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.puzzle) + " answer " + std::to_string(c.answer));
        Start(c.puzzle);
        TapAll(c.found);
        _recorder.taps.clear();
        _random.drawnRanges.clear();
        _random.Script({c.answer});

        EXPECT_TRUE(_level.UseHint());

        EXPECT_EQ(_random.drawnRanges, std::vector<int>{c.candidates});
        EXPECT_EQ(_recorder.taps, std::vector<std::string>{c.tapped});
    }
}

TEST_F(LevelTest, HintCanWinTheRoundAndThenHasNothingLeftToReveal) {
    Start("CAFÉ");
    TapAll({"C", "A", "F"});
    EXPECT_TRUE(_level.UseHint());
    EXPECT_TRUE(_recorder.Won());
    EXPECT_EQ(Shown(*_grid), "CAFÉ");

    _recorder.taps.clear();
    _random.drawnRanges.clear();
    EXPECT_FALSE(_level.UseHint());
    EXPECT_TRUE(_recorder.taps.empty());
    EXPECT_TRUE(_random.drawnRanges.empty());
}

TEST_F(LevelTest, HintTapsEveryKeyThatMatchesItsLetter) {
    Start("ÁBACO", "AÁBCO");
    TapAll({"B"});
    _random.Script({0});  // candidates Á, A, C, O: the Á
    EXPECT_TRUE(_level.UseHint());
    EXPECT_EQ(_recorder.taps, (std::vector<std::string>{"B", "A", "Á"}));
    EXPECT_EQ(_recorder.reports.back(), "right:BAÁ");
    EXPECT_EQ(Shown(*_grid), "ÁBA__");
}

TEST_F(LevelTest, HintThatReachesNoKeyIsNotCharged) {
    Start("CAT");
    for (LetterComponent* key : _keyboard->Letters()) {
        if (key->Letter() == "C" || key->Letter() == "A" || key->Letter() == "T")
            key->gameObject().SetActive(false);
    }
    EXPECT_FALSE(_level.UseHint());
    EXPECT_TRUE(_recorder.taps.empty());
}

TEST_F(LevelTest, ResetLevelReviveClearsKeysAndWrongLettersButKeepsWhatWasFound) {
    Start("CAT");
    TapAll({"C", "X", "Z"});
    _level.ResetLevelRevive();

    EXPECT_EQ(_level.ErrorLetters(), "");
    EXPECT_EQ(_level.WrongTaps(), 0);
    EXPECT_EQ(_level.FoundLetters(), "C");
    EXPECT_EQ(Shown(*_grid), "C__");
    for (LetterComponent* key : ActiveTiles(*_keyboard)) {
        SCOPED_TRACE(key->Letter());
        EXPECT_EQ(key->Status, LetterStatus::blank);
        EXPECT_FALSE(key->Touched());
    }
    // A found letter can be tapped again and counts as correct again.
    TapAll({"C", "A", "T"});
    EXPECT_EQ(_recorder.reports, (std::vector<std::string>{"right:C", "wrong:X", "wrong:XZ",
                                                           "right:CC", "right:CCA", "won"}));
}

TEST_F(LevelTest, StartLevelDiscardsThePreviousRound) {
    Start("CAT");
    TapAll({"C", "Q"});
    Start("DOG");
    EXPECT_EQ(_level.FoundLetters(), "");
    EXPECT_EQ(_level.WrongTaps(), 0);
    EXPECT_EQ(_level.Puzzle().Puzzle, "DOG");
    EXPECT_EQ(Shown(*_grid), "___");
    for (LetterComponent* key : ActiveTiles(*_keyboard)) {
        SCOPED_TRACE(key->Letter());
        EXPECT_EQ(key->Status, LetterStatus::blank);
    }
    TapAll({"C", "D", "O", "G"});
    EXPECT_EQ(_recorder.reports,
              (std::vector<std::string>{"wrong:C", "right:D", "right:DO", "won"}));
}

}  // namespace
