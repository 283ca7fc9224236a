// The custom puzzle editor's checks as the player types: the characters the puzzle input takes,
// the rows of the preview with their counts, the verdicts, colours and buttons.
#include "screens/CustomPuzzleValidator.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text/Utf8.h"

namespace {

using screens::CustomPuzzleValidator;
using Tone = CustomPuzzleValidator::Tone;

// The line breaks are part of both strings. The English one has no Ñ and the Spanish one has,
// which is what the two Enye cases turn on. A break in the string does not make a break typeable:
// "A\nB\tC" must go in as "ABC".
constexpr const char* kEnglish = "ABCDEFGHIJKLM\nNOPQRSTUVWXYZ\n";
constexpr const char* kSpanish = "ABCDEFGHIJKLMN\nÑOPQRSTUVWXYZ\n";

// The key itself stands for its text, but for the clue title, whose format shows.
std::string Localize(const std::string& key) {
    // Every other key comes back unchanged, so a verdict can be compared with its key. "MP.Clue"
    // becomes "Clue", which gives titles such as "Clue (13/60)".
    return key == "MP.Clue" ? "Clue" : key;
}

// Types `keys` one by one into the puzzle input as the input does: the filter first, then the
// change handler for every character that went in. Returns what the input holds.
std::string Type(CustomPuzzleValidator& v, const std::string& keys) {
    std::string text;
    // Goes by code points, so Ñ or É is tried as one character and not as two bytes.
    for (char32_t c : platform::text::ToCodePoints(keys)) {
        if (platform::text::Length(text) >= CustomPuzzleValidator::kPuzzleLimit) break;
        // A result of 0 refuses the character and the typing goes on with the next one, so
        // "R2-D2!" leaves "RD".
        if (v.ValidateInput_Puzzle(text, static_cast<int>(text.size()), c) == 0) continue;
        text += platform::text::FromCodePoint(c);
        v.OnPuzzleChanged(text);
    }
    return text;
}

// One run of typing: the letters the keyboard offers, the keys pressed, and what the input must
// hold afterwards.
struct TypingCase {
    const char* name;
    const char* keyboard;
    const char* keys;
    const char* typed;
};

class PuzzleTyping : public ::testing::TestWithParam<TypingCase> {};

TEST_P(PuzzleTyping, TheInputTakesOnlyWhatFitsTheGrid) {
    const TypingCase& c = GetParam();
    CustomPuzzleValidator v(Localize);
    // Set before the first key, because the filter judges letters by this string: digits are
    // refused with kEnglish and go in once the string lists them.
    v.SetKeyboardLetters(c.keyboard);
    EXPECT_EQ(Type(v, c.keys), c.typed);
}

// Three full rows are 10 + 1 + 10 + 1 + 10 = 32 characters, so kPuzzleLimit cannot be below 32. In
// the fourth-row case the D would be character 31, so it is the rows that refuse it and not the
// length. É passes as a form of E but stays É in the text, while Ñ is not taken for an N. The case
// names become part of the test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, PuzzleTyping,
    ::testing::Values(TypingCase{"FirstWordOfElevenLetters", kEnglish, "ABCDEFGHIJK", "ABCDEFGHIJ"},
                      TypingCase{"SpaceAfterSpace", kEnglish, "THE  FOX", "THE FOX"},
                      TypingCase{"LeadingSpace", kEnglish, " FOX", "FOX"},
                      TypingCase{"LowerCaseLetters", kEnglish, "the fox", "the fox"},
                      TypingCase{"EnyeOnEnglishKeyboard", kEnglish, "AÑO", "AO"},
                      TypingCase{"EnyeOnSpanishKeyboard", kSpanish, "AÑO", "AÑO"},
                      TypingCase{"AccentFoldsOntoTheKeyboard", kEnglish, "CAFÉ", "CAFÉ"},
                      TypingCase{"DigitsAndPunctuation", kEnglish, "R2-D2!", "RD"},
                      TypingCase{"DigitsTheKeyboardOffers", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789",
                                 "R2D2", "R2D2"},
                      TypingCase{"LineBreakInTheKeyboardFile", kEnglish, "A\nB\tC", "ABC"},
                      TypingCase{"ThreeFullRows", kEnglish, "AAAAAAAAAA BBBBBBBBBB CCCCCCCCCC",
                                 "AAAAAAAAAA BBBBBBBBBB CCCCCCCCCC"},
                      TypingCase{"AFourthRowIsRefused", kEnglish, "AAAAAAAAA BBBBBBBBB CCCCCCCCC D",
                                 "AAAAAAAAA BBBBBBBBB CCCCCCCCC "},
                      TypingCase{"WordsMoveToTheNextRow", kEnglish, "THE QUICK BROWN FOX JUMPS",
                                 "THE QUICK BROWN FOX JUMPS"}),
    [](const auto& info) { return std::string(info.param.name); });

// `lines` is compared for texts that do not fit too, so it also fixes what FitRows keeps of such a
// text.
struct FitCase {
    const char* text;
    bool fits;
    std::vector<std::string> lines;
};

class RowFitting : public ::testing::TestWithParam<FitCase> {};

TEST_P(RowFitting, WordsFillRowsOfTen) {
    const FitCase& c = GetParam();
    const auto fit = CustomPuzzleValidator::FitRows(c.text);
    EXPECT_EQ(fit.fits, c.fits);
    EXPECT_EQ(fit.lines, c.lines);
}

// A word joins a row while the row stays within ten characters, spaces included: "THE QUICK" is 9,
// and BROWN would make it 15. A word of eleven letters is left out when other words remain, so SUN
// and MOON share a row, but it is returned when it stands alone. A fourth row is dropped, and an
// empty text fits as one empty row.
INSTANTIATE_TEST_SUITE_P(
    Cases, RowFitting,
    ::testing::Values(FitCase{"THE QUICK BROWN FOX", true, {"THE QUICK", "BROWN FOX"}},
                      FitCase{"ABCDEFGHIJ", true, {"ABCDEFGHIJ"}},
                      FitCase{"ABCDEFGHIJK", false, {"ABCDEFGHIJK"}},
                      FitCase{"SUN ABCDEFGHIJK MOON", false, {"SUN MOON"}},
                      FitCase{"AAAAAAAAAA BBBBBBBBBB CCCCCCCCCC",
                              true,
                              {"AAAAAAAAAA", "BBBBBBBBBB", "CCCCCCCCCC"}},
                      FitCase{"AAAAAAAAAA BBBBBBBBBB CCCCCCCCCC D",
                              false,
                              {"AAAAAAAAAA", "BBBBBBBBBB", "CCCCCCCCCC"}},
                      // Characters, not bytes: ten letters with accents are one row.
                      FitCase{"ÁÉÍÓÚÑÜÇÀÈ", true, {"ÁÉÍÓÚÑÜÇÀÈ"}}, FitCase{"", true, {""}}));

TEST(CustomPuzzleValidator, ThePreviewShowsTheRowsWithTheirCounts) {
    CustomPuzzleValidator v(Localize);
    v.OnPuzzleChanged("  THE QUICK BROWN FOX ");
    // Taken once and read again after the next change, so GetView must hand out the validator's
    // own view and not a snapshot.
    const auto& view = v.GetView();
    EXPECT_EQ(view.rowText[0], "THE QUICK");
    EXPECT_EQ(view.rowText[1], "BROWN FOX");
    EXPECT_EQ(view.rowText[2], "_ _ _ _ _ _");
    // The count includes the space between the words: 3 + 1 + 5 = 9. The spaces around the whole
    // puzzle are not counted.
    EXPECT_EQ(view.rowCount[0], "(9/10)");
    EXPECT_EQ(view.rowCount[1], "(9/10)");
    EXPECT_EQ(view.rowCount[2], "");
    EXPECT_EQ(view.puzzleVerdict.text, "MP.PuzzleOk");
    EXPECT_EQ(view.puzzleVerdict.tone, Tone::Green);
    EXPECT_FALSE(view.wrongPuzzleMarker);
    // A shorter puzzle clears the rows it no longer fills.
    v.OnPuzzleChanged("SUN");
    EXPECT_EQ(view.rowText[1], "_ _ _ _ _ _");
    EXPECT_EQ(view.rowCount[1], "");
}

TEST(CustomPuzzleValidator, APuzzleThatDoesNotFitIsMarkedUntilItFitsAgain) {
    CustomPuzzleValidator v(Localize);
    // With a valid clue in place, the state of the buttons below depends on the puzzle alone.
    v.OnClueChanged("A clue");
    v.OnPuzzleChanged("ABCDEFGHIJKL");  // a deletion merged two words
    const auto& view = v.GetView();
    EXPECT_FALSE(v.ValidPuzzle());
    EXPECT_EQ(view.puzzleVerdict.text, "MP.PuzzleMissing");
    EXPECT_EQ(view.puzzleVerdict.tone, Tone::Red);
    EXPECT_TRUE(view.puzzleBackgroundWrong);
    EXPECT_TRUE(view.wrongPuzzleMarker);
    EXPECT_FALSE(view.buttonsInteractable);
    // The row falls back to the placeholder while its count still tells the player how far over it
    // is, 12 of 10.
    EXPECT_EQ(view.rowText[0], "_ _ _ _ _ _");
    EXPECT_EQ(view.rowCount[0], "(12/10)");
    // Nothing more goes in until the player has deleted back to a puzzle that fits.
    EXPECT_EQ(v.ValidateInput_Puzzle("ABCDEFGHIJKL", 12, U' '), 0u);
    v.OnPuzzleChanged("ABCDEFGHIJ");
    EXPECT_TRUE(v.ValidPuzzle());
    EXPECT_FALSE(view.puzzleBackgroundWrong);
    EXPECT_FALSE(view.wrongPuzzleMarker);
    EXPECT_TRUE(view.buttonsInteractable);
}

TEST(CustomPuzzleValidator, APuzzleOfSpacesIsMissing) {
    CustomPuzzleValidator v(Localize);
    // The clue is valid, so the disabled buttons can only come from the puzzle.
    v.OnClueChanged("A clue");
    v.OnPuzzleChanged("   ");
    EXPECT_FALSE(v.ValidPuzzle());
    EXPECT_EQ(v.GetView().puzzleVerdict.text, "MP.PuzzleMissing");
    EXPECT_TRUE(v.GetView().wrongPuzzleMarker);
    EXPECT_FALSE(v.GetView().buttonsInteractable);
}

struct ClueCase {
    const char* clue;
    bool valid;
};

class ClueChecking : public ::testing::TestWithParam<ClueCase> {};

// The verdict text, its tone and the background have to agree with ValidClue; the four are checked
// together so that none can drift from the others.
TEST_P(ClueChecking, AClueNeedsMoreThanSpaces) {
    CustomPuzzleValidator v(Localize);
    v.OnClueChanged(GetParam().clue);
    const auto& view = v.GetView();
    EXPECT_EQ(v.ValidClue(), GetParam().valid);
    EXPECT_EQ(view.clueVerdict.text, GetParam().valid ? "MP.ClueOk" : "MP.ClueMissing");
    EXPECT_EQ(view.clueVerdict.tone, GetParam().valid ? Tone::Green : Tone::Red);
    EXPECT_EQ(view.clueBackgroundWrong, !GetParam().valid);
}

// A no-break space and a tab count as blank like plain spaces. Digits and punctuation are fine in
// a clue, unlike in the puzzle. The tests are named by index because the clues hold characters
// that a test name may not.
INSTANTIATE_TEST_SUITE_P(Cases, ClueChecking,
                         ::testing::Values(ClueCase{"", false}, ClueCase{"    ", false},
                                           ClueCase{"\u00a0\t", false},
                                           ClueCase{"Year 2024, no?", true},
                                           ClueCase{"¿Qué es?", true}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(CustomPuzzleValidator, ThePlayAndShareButtonsNeedBothVerdictsPositive) {
    CustomPuzzleValidator v(Localize);
    // Nothing has been entered yet, and that counts as two missing inputs.
    EXPECT_FALSE(v.GetView().buttonsInteractable);
    v.OnPuzzleChanged("SUN");
    EXPECT_FALSE(v.GetView().buttonsInteractable);
    v.OnClueChanged("A star");
    EXPECT_TRUE(v.GetView().buttonsInteractable);
    // From here one input is withdrawn at a time while the other stays valid, so either one alone
    // must be enough to disable the buttons.
    v.OnClueChanged(" ");
    EXPECT_FALSE(v.GetView().buttonsInteractable);
    v.OnClueChanged("A star");
    v.OnPuzzleChanged("");
    EXPECT_FALSE(v.GetView().buttonsInteractable);
}

TEST(CustomPuzzleValidator, TitlesCountAndTurnRedAtTheirLimits) {
    CustomPuzzleValidator v(Localize);
    const auto& view = v.GetView();
    EXPECT_EQ(view.puzzleTitle, "MP.Puzzle\nMP.PuzzleB");
    EXPECT_EQ(view.clueTitle, "Clue (0/60)");
    v.OnClueChanged("Worn at beach");
    EXPECT_EQ(view.clueTitle, "Clue (13/60)");
    EXPECT_EQ(view.clueTitleTone, Tone::Black);
    // 59 is the last length without a warning; the title turns red on reaching 60, not on passing
    // it.
    v.OnClueChanged(std::string(59, 'x'));
    EXPECT_EQ(view.clueTitleTone, Tone::Black);
    v.OnClueChanged(std::string(60, 'x'));
    EXPECT_EQ(view.clueTitle, "Clue (60/60)");
    EXPECT_EQ(view.clueTitleTone, Tone::Red);
    // Ends the red although the clue still has 60 characters, so the colour is a passing warning
    // and not a function of the length.
    v.EndClueTitleWarning();
    EXPECT_EQ(view.clueTitleTone, Tone::Black);

    // 10 + 1 + 10 + 1 + 9 = 31 characters, one short of the length at which the title turns red.
    v.OnPuzzleChanged("AAAAAAAAAA BBBBBBBBBB CCCCCCCCC");
    EXPECT_EQ(view.puzzleTitleTone, Tone::Black);
    v.OnPuzzleChanged("AAAAAAAAAA BBBBBBBBBB CCCCCCCCCC");
    EXPECT_EQ(view.puzzleTitleTone, Tone::Red);
    v.EndPuzzleTitleWarning();
    EXPECT_EQ(view.puzzleTitleTone, Tone::Black);
    // A full puzzle is still a valid one: the red title does not touch the verdict or the marker.
    EXPECT_TRUE(v.ValidPuzzle());
    EXPECT_FALSE(view.wrongPuzzleMarker);
}

TEST(CustomPuzzleValidator, ALanguageChangeAsksForBothInputsAgain) {
    std::string language = "en";
    // Captures `language` by reference, so the same validator gets texts in the new language as
    // soon as the variable changes.
    CustomPuzzleValidator v([&](const std::string& key) { return language + ":" + key; });
    v.OnPuzzleChanged("SUN");
    v.OnClueChanged("A star");
    language = "es";
    // Has to come after the change of `language`, because the texts are looked up again during
    // this call.
    v.OnLanguageChanged();
    EXPECT_EQ(v.GetView().puzzleVerdict.text, "es:MP.PuzzleMissing");
    EXPECT_EQ(v.GetView().clueVerdict.text, "es:MP.ClueMissing");
    // The count still stands at the 6 characters of "A star": the verdicts are reset, the length
    // is not.
    EXPECT_EQ(v.GetView().clueTitle, "es:MP.Clue (6/60)");
    v.OnClueChanged("A star!");
    EXPECT_EQ(v.GetView().clueVerdict.text, "es:MP.ClueOk");
}

}  // namespace
