/*
 * Checks how a keyboard lays out its keys, adds the ones a puzzle needs, and turns taps or typed
 * characters into key presses. SetKeyboard gives the base letters, UpdateKeyboard appends what the
 * puzzle lacks, and then Tap, TapOnLetter and Type press keys in different ways. Presses end up in
 * a recorder shared with the level, which is how the tests see what was tapped and in what order.
 * Comparing letters by their folded form, with accents and case set aside, runs through nearly all
 * of it.
 */
#include "puzzles/KeyboardComponent.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/puzzles/PuzzleTestScene.h"

namespace {

using namespace puzzles_testing;

constexpr const char* kEnglishKeys = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

class KeyboardComponentTest : public PuzzleScene {
protected:
    // The base class is built before _level, so the recorder already exists when its address is
    // taken. The recorder gets its pointer back to the level in the body, once both are there.
    KeyboardComponentTest() : _level(&_recorder) {
        _keyboard = &MakeKeyboard();
        _grid = &MakeGrid();
        _recorder.level = &_level;
    }
    // Finds an active key by its exact letter, without folding. It returns a reference, so a
    // missing key throws and ends the test with the letter in the message.
    LetterComponent& Key(const std::string& letter) {
        for (LetterComponent* key : ActiveTiles(*_keyboard)) {
            if (key->Letter() == letter) return *key;
        }
        throw std::runtime_error("no key " + letter);
    }
    // "blank", "right" or "wrong" with the overlay shown ("+right", "+wrong"), and "*" if tapped.
    static std::string State(const LetterComponent& key) {
        std::string s = key.Status == LetterStatus::blank   ? "blank"
                        : key.Status == LetterStatus::right ? "right"
                                                            : "wrong";
        if (key._rightOverlay->ActiveSelf()) s += "+right";
        if (key._wrongOverlay->ActiveSelf()) s += "+wrong";
        if (key.Touched()) s += "*";
        return s;
    }

    Level _level;
};

// Added keys come in order of first appearance, upper-cased and without repeats. In "AÑO 2000", A
// and O have keys, the space needs none, and the repeated zeros give one key: "Ñ20". An accented
// vowel such as É is served by its plain key, but Ñ and Ç get keys of their own. Both forms of the
// sharp s give "ß".
TEST_F(KeyboardComponentTest, PuzzleCharactersTheLettersLackAreAddedOnceAtTheEnd) {
    struct Case {
        const char* puzzle;
        const char* added;
    } cases[] = {
        {"ROCK-N-ROLL", "-"}, {"CAFÉ", ""},  {"AÑO 2000", "Ñ20"}, {"ça va l'été", "Ç'"},
        {"Straße", "ß"},      {"GROẞ", "ß"}, {"PIÑA Ñu", "Ñ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.puzzle);
        // Setting the plain letters again drops the keys added for the previous case.
        _keyboard->SetKeyboard(kEnglishKeys);
        _keyboard->UpdateKeyboard(c.puzzle);
        EXPECT_EQ(_keyboard->LettersString(), std::string(kEnglishKeys) + c.added);
        // The 26 letters fill two rows of 13, so added keys start a third row; with nothing added,
        // there is no empty row at the end.
        EXPECT_EQ(Tiles(*_keyboard),
                  std::string("ABCDEFGHIJKLM|NOPQRSTUVWXYZ") + (*c.added ? "|" : "") + c.added);
    }
}

// 27 letters become three rows of 9 rather than 13, 13 and 1, and 14 become two rows of 7. Added
// keys don't cause the letters to be shared out again: "-" simply joins the last row of 9, which
// has room, while after rows of 13 it would start a new one.
TEST_F(KeyboardComponentTest, ALanguagesLettersShareTheRowsEvenlyAndAddedKeysFollow) {
    struct Case {
        const char* letters;
        const char* puzzle;
        const char* rows;
    } cases[] = {
        {"ABCDEFGHIJKLMNÑOPQRSTUVWXYZ", "", "ABCDEFGHI|JKLMNÑOPQ|RSTUVWXYZ"},
        {"ABCDEFGHIJKLMNÑOPQRSTUVWXYZ", "ROCK-N-ROLL", "ABCDEFGHI|JKLMNÑOPQ|RSTUVWXYZ-"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "", "ABCDEFGHIJKLM|NOPQRSTUVWXYZ"},
        {"ABCDEFGHIJKLMN", "", "ABCDEFG|HIJKLMN"},
        {"ABC", "", "ABC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letters + std::string(" + ") + c.puzzle);
        _keyboard->SetKeyboard(c.letters);
        _keyboard->UpdateKeyboard(c.puzzle);
        EXPECT_EQ(Tiles(*_keyboard), c.rows);
    }
}

TEST_F(KeyboardComponentTest, SetKeyboardLaysOutOnlyLettersThatDifferWhenFolded) {
    _keyboard->SetKeyboard("ABCE");
    ASSERT_TRUE(Tap(*_keyboard, "A"));
    _keyboard->SetKeyboard("ABCE");  // the same letters: the tapped key stays tapped
    EXPECT_TRUE(Key("A").Touched());
    _keyboard->SetKeyboard("ÁBCÉ");  // only accents differ: still the same keyboard
    EXPECT_TRUE(Key("A").Touched());
    EXPECT_EQ(_keyboard->LettersString(), "ABCE");

    _keyboard->UpdateKeyboard("CAÑA-");
    EXPECT_EQ(Tiles(*_keyboard), "ABCEÑ-");
    _keyboard->SetKeyboard("ABCE");  // the next round's plain letters replace the added keys
    EXPECT_EQ(Tiles(*_keyboard), "ABCE");
    // This time the keys were laid out anew, so the earlier tap is gone, unlike after the two
    // calls that found the same letters.
    EXPECT_FALSE(Key("A").Touched());
}

TEST_F(KeyboardComponentTest, AKeyIsTappedOnceAndShowsWhetherItWasRight) {
    _keyboard->SetKeyboard(kEnglishKeys);
    // The level has to be started with a puzzle before a tap can be judged: C is in CAT and Z
    // isn't.
    _level.StartLevel(PuzzleElement("CAT", "clue", "test"), _keyboard, _grid);
    Tap(*_keyboard, "C");
    Tap(*_keyboard, "Z");
    Tap(*_keyboard, "Z");
    // The second tap on Z isn't recorded, because a touched key takes no more taps.
    EXPECT_EQ(_recorder.taps, (std::vector<std::string>{"C", "Z"}));
    EXPECT_EQ(State(Key("C")), "right+right*");
    EXPECT_EQ(State(Key("Z")), "wrong+wrong*");
    EXPECT_EQ(State(Key("A")), "blank");

    // A key's blank status changes nothing on it.
    Key("C").SetLetterStatus(LetterStatus::blank);
    EXPECT_EQ(State(Key("C")), "right+right*");

    // Setting the blank status doesn't undo a tap, so this is the call that makes keys usable
    // again for a new round.
    _keyboard->ResetLetters();
    for (const char* letter : {"C", "Z"}) {
        SCOPED_TRACE(letter);
        EXPECT_EQ(State(Key(letter)), "blank");
        EXPECT_EQ(Key(letter).LabelText(), letter);
    }
}

TEST_F(KeyboardComponentTest, KeyOfAnInactiveKeyboardIgnoresTaps) {
    _keyboard->SetKeyboard("AB");
    Frame();
    // The key is looked up before the keyboard is hidden, because Key() searches active tiles.
    LetterComponent& a = Key("A");
    _keyboard->gameObject().SetActive(false);
    a.TapRemote();
    EXPECT_TRUE(_recorder.taps.empty());
    EXPECT_FALSE(a.Touched());
}

// "a" folds to both A and Á. A is already tapped, so just Á is pressed and the result is 1; asking
// again with "Á" finds both used and gives 0. The return value counts the keys pressed by this
// call, not the keys that match.
TEST_F(KeyboardComponentTest, TapOnLetterTapsEveryMatchingKeyNotTappedYet) {
    _keyboard->SetKeyboard("AÁBE");
    Tap(*_keyboard, "A");
    EXPECT_EQ(_keyboard->TapOnLetter("a"), 1);
    EXPECT_EQ(_recorder.taps, (std::vector<std::string>{"A", "Á"}));
    EXPECT_EQ(_keyboard->TapOnLetter("Á"), 0);
    EXPECT_EQ(_keyboard->TapOnLetter("é"), 1);
    EXPECT_EQ(_recorder.taps.back(), "E");
}

TEST_F(KeyboardComponentTest, FindKeyPrefersTheExactCharacterThenAFoldedOne) {
    _keyboard->SetKeyboard("AÁBE");
    EXPECT_EQ(_keyboard->FindKey("Á")->Letter(), "Á");
    EXPECT_EQ(_keyboard->FindKey("A")->Letter(), "A");
    EXPECT_EQ(_keyboard->FindKey("É")->Letter(), "E");
    EXPECT_EQ(_keyboard->FindKey("Ñ"), nullptr);
}

// Unlike TapOnLetter, Type presses at most one key, and its result tells apart a character without
// a key, a key already used and a key that takes no touches.
TEST_F(KeyboardComponentTest, TypeTapsTheExactKeyThenTheFoldedOneThroughItsButton) {
    using Result = KeyboardComponent::TypeResult;
    struct Case {
        const char* keys;
        const char* before;  // keys tapped first
        const char* typed;
        Result result;
        const char* tapped;  // the key the typed character reached, "" for none
        // Rows that leave this out keep true.
        bool buttonsTakeTouches = true;
    } cases[] = {
        {"AÁBEÑ", "", "Ñ", Result::Typed, "Ñ"},        // the exact key
        {"AÁBEÑ", "", "Á", Result::Typed, "Á"},        // exact, though A is before it
        {"ABE", "", "É", Result::Typed, "E"},          // folds onto its plain letter
        {"AÁBEÑ", "", "ñ", Result::Typed, "Ñ"},        // lower case
        {"AÁBEÑ", "", "á", Result::Typed, "Á"},        // lower case of a key of its own
        {"ABE", "", "é", Result::Typed, "E"},          // lower case and folded
        {"ABE", "", "ç", Result::NoKey, ""},           // a character with no key
        {"ABE", "", "7", Result::NoKey, ""},           //
        {"ABE", "", " ", Result::NoKey, ""},           // a space is no key
        {"ABE", "E", "e", Result::AlreadyTyped, ""},   // a key already touched
        {"ABE", "E", "É", Result::AlreadyTyped, ""},   // ... reached by folding
        {"ABE", "", "B", Result::Refused, "", false},  // a keyboard that takes no touches
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + " typed '" + c.typed + "'");
        _keyboard->SetKeyboard(c.keys);
        // Needed because SetKeyboard does nothing when the letters are the same as in the case
        // before, so that case's taps would otherwise still be there.
        _keyboard->ResetLetters();
        Frame();  // the new keys wire their buttons
        if (*c.before) {
            ASSERT_TRUE(Tap(*_keyboard, c.before));
        }
        for (LetterComponent* key : _keyboard->Letters())
            key->_button->interactable = c.buttonsTakeTouches;
        // Clears the tap made on c.before, so what is compared below comes from Type alone.
        _recorder.taps.clear();
        EXPECT_EQ(_keyboard->Type(c.typed), c.result);
        const std::vector<std::string> expected =
            *c.tapped ? std::vector<std::string>{c.tapped} : std::vector<std::string>{};
        EXPECT_EQ(_recorder.taps, expected);
        if (*c.tapped) {
            EXPECT_TRUE(Key(c.tapped).Touched());
        }
    }
}

}  // namespace
