/*
 * Drives a text input the way a keyboard, an input method and taps would, then checks the text,
 * caret, label and notifications left behind. Field builds the scene and focuses the input. The
 * editing table replays lists of steps on a new Field per case, so one test body serves typing,
 * selecting, pasting, limits and filters. The tests after it cover what a table row can't show:
 * what the filter is told, an open composition, the placeholder, and how the keyboard moves
 * between the input, a button and the game.
 */
#include "platform/ui/TextInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/KeyRouter.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapRouter.h"

using namespace platform;

namespace {

// One focused input on a 400 x 60 box at the origin, counting its change notifications.
struct Field {
    // The engine holds the scene that the pointers below reach into, so they are good just as long
    // as this Field lives.
    Engine engine;
    SceneObject* object = nullptr;
    TextInput* input = nullptr;
    Label* label = nullptr;
    Label* placeholder = nullptr;
    std::vector<std::string> changes;

    Field() {
        auto& root = engine.CreateScene("Main").Root();
        object = &root.CreateChild("Input");
        object->transform().size = {400, 60};
        label = &object->AddComponent<Label>();
        input = &object->AddComponent<TextInput>();
        placeholder = &object->CreateChild("Placeholder").AddComponent<Label>("Type here");
        input->placeholder = placeholder;
        // The listener captures this Field's address, so a Field has to stay where it was built: a
        // copy's input would still report into the first one's vector.
        input->onValueChanged.Add(this, [this](const std::string& t) { changes.push_back(t); });
        input->Focus();
    }
};

using Step = std::function<void(TextInput&)>;

// The step builders capture their arguments by value, because kEdits keeps the closures long after
// these calls have returned.
Step TypeText(std::string t) {
    return [t](TextInput& in) { in.Type(t); };
}
Step PasteText(std::string t) {
    return [t](TextInput& in) { in.Paste(t); };
}
Step Press(Key k, unsigned mods = kModNone) {
    return [k, mods](TextInput& in) { in.KeyPress(k, mods); };
}
// The anchor is the end that stays put and the caret the end that moves, so the anchor may be the
// larger one, as in SelectRange(3, 1).
Step SelectRange(size_t anchor, size_t caret) {
    return [=](TextInput& in) { in.Select(anchor, caret); };
}

struct EditCase {
    const char* name;
    std::string start;
    size_t limit;
    bool noDigits;
    std::vector<Step> steps;
    std::string text;
    int caret;
    int anchor;
    size_t changes;
};

class TextEditing : public testing::TestWithParam<EditCase> {};

// Replays a row's steps on a new Field and compares the end state only, so a row must be chosen
// such that a wrong step in the middle shows in the final text, caret or notification count.
TEST_P(TextEditing, EndsWithTheTextCaretAndNotifications) {
    const EditCase& c = GetParam();
    Field f;
    f.input->characterLimit = c.limit;
    if (c.noDigits) {
        f.input->characterFilter = [](const std::string&, size_t, char32_t ch) {
            return !(ch >= U'0' && ch <= U'9');
        };
    }
    // This leaves the caret at the end of the text, which the rows rely on: from "abcd", two Lefts
    // bring it from 4 to 2. Being silent, it also keeps the start text out of the notification
    // count.
    f.input->SetTextWithoutNotify(c.start);
    for (const Step& step : c.steps)
        step(*f.input);
    EXPECT_EQ(f.input->Text(), c.text);
    // With no composition open, the label shows exactly the text.
    EXPECT_EQ(f.label->Text(), c.text);
    EXPECT_EQ(f.input->Caret(), c.caret);
    EXPECT_EQ(f.input->Anchor(), c.anchor);
    EXPECT_EQ(f.changes.size(), c.changes);
    // Rows that expect no notification leave the vector empty, and calling back() on an empty
    // vector is undefined.
    if (!f.changes.empty()) {
        EXPECT_EQ(f.changes.back(), c.text);
    }
}

// Some rows need working out. In "abcde" with a limit of 5, the selection 1 to 3 gives up two
// characters, so two of the four pasted ones fit: "aXYde", caret 3. With "ae" at a limit of 2, a
// combining accent is still accepted, because it merges with the "e" and the count stays 2.
// Deleting the "x" from "e", "x", accent brings letter and accent together, and they become one
// code point. Replacing "a" with "a" moves the caret but notifies nobody, since the text is the
// same.
const EditCase kEdits[] = {
    {"Typing", "", 0, false, {TypeText("ab"), TypeText("c")}, "abc", 3, 3, 2},
    {"TypingReplacesTheSelection",
     "hello",
     0,
     false,
     {SelectRange(1, 4), TypeText("X")},
     "hXo",
     2,
     2,
     1},
    {"RetypingTheSelectedTextIsNoChange",
     "abc",
     0,
     false,
     {SelectRange(0, 1), TypeText("a")},
     "abc",
     1,
     1,
     0},
    {"BackspaceAtTheStartDoesNothing",
     "abc",
     0,
     false,
     {Press(Key::Home), Press(Key::Backspace)},
     "abc",
     0,
     0,
     0},
    {"DeleteAtTheEndDoesNothing",
     "abc",
     0,
     false,
     {Press(Key::End), Press(Key::Delete)},
     "abc",
     3,
     3,
     0},
    {"BackspaceTakesTheCodePointBefore",
     "a\u00F1b",
     0,
     false,
     {Press(Key::Left), Press(Key::Backspace)},
     "ab",
     1,
     1,
     1},
    {"DeleteTakesTheCodePointAfter",
     "a\u00F1b",
     0,
     false,
     {Press(Key::Home), Press(Key::Delete)},
     "\u00F1b",
     0,
     0,
     1},
    {"ACombiningMarkJoinsTheLetterBefore",
     "",
     0,
     false,
     {TypeText("e"), TypeText("\u0301")},
     "\u00E9",
     1,
     1,
     2},
    {"DeletingBetweenALetterAndItsMarkJoinsThem",
     "ex\u0301",
     0,
     false,
     {Press(Key::Home), Press(Key::Right), Press(Key::Delete)},
     "\u00E9",
     1,
     1,
     1},
    {"DecomposedInputIsStoredComposed",
     "",
     0,
     false,
     {PasteText("Cafe\u0301")},
     "Caf\u00E9",
     4,
     4,
     1},
    {"ShiftExtendsTheSelection",
     "abcd",
     0,
     false,
     {Press(Key::Home), Press(Key::Right, kModShift), Press(Key::Right, kModShift), TypeText("Z")},
     "Zcd",
     1,
     1,
     1},
    {"ShiftEndSelectsToTheEnd",
     "abcd",
     0,
     false,
     {Press(Key::Left), Press(Key::Left), Press(Key::End, kModShift)},
     "abcd",
     4,
     2,
     0},
    {"LeftCollapsesASelectionToItsStart",
     "abcd",
     0,
     false,
     {SelectRange(1, 3), Press(Key::Left)},
     "abcd",
     1,
     1,
     0},
    {"RightCollapsesASelectionToItsEnd",
     "abcd",
     0,
     false,
     {SelectRange(3, 1), Press(Key::Right)},
     "abcd",
     3,
     3,
     0},
    {"CtrlASelectsAllAndBackspaceClears",
     "abcd",
     0,
     false,
     {Press(Key::A, kModCtrl), Press(Key::Backspace)},
     "",
     0,
     0,
     1},
    {"PasteIsCutToTheLimit", "ab", 5, false, {PasteText("cdefgh")}, "abcde", 5, 5, 1},
    {"PasteOverASelectionCountsWhatStays",
     "abcde",
     5,
     false,
     {SelectRange(1, 3), PasteText("XYZW")},
     "aXYde",
     3,
     3,
     1},
    {"AtTheLimitTypingIsRefused", "abc", 3, false, {TypeText("d")}, "abc", 3, 3, 0},
    {"TheLimitCountsTheComposedText", "ae", 2, false, {TypeText("\u0301")}, "a\u00E9", 2, 2, 1},
    {"TheFilterRefusesOneCharacterAndKeepsTheRest",
     "",
     0,
     true,
     {PasteText("a1b2c")},
     "abc",
     3,
     3,
     1},
    {"ARefusedCharacterIsNoChange", "ab", 0, true, {TypeText("7")}, "ab", 2, 2, 0},
    {"LineBreaksAndControlsStayOut", "", 0, false, {PasteText("a\nb\tc\x7f")}, "abc", 3, 3, 1},
    {"IllFormedBytesStayOut",
     "",
     0,
     false,
     {PasteText("a\xff\xfe"
                "b")},
     "ab",
     2,
     2,
     1},
};

// The case names become part of the test names, so gtest needs them to be unique and free of
// spaces; a new row has to follow that too.
INSTANTIATE_TEST_SUITE_P(Cases, TextEditing, testing::ValuesIn(kEdits),
                         [](const auto& info) { return std::string(info.param.name); });

// The filter is asked once per character, with the text as it stands after the characters accepted
// before it, so it can judge a character by its neighbours.
TEST(TextInputTest, TheFilterSeesTheTextSoFarAndWhereTheCharacterGoes) {
    Field f;
    f.input->SetTextWithoutNotify("xz");
    f.input->KeyPress(Key::Left, kModNone);
    std::vector<std::string> seen;
    f.input->characterFilter = [&](const std::string& text, size_t index, char32_t c) {
        // The cast to char is enough here because the pasted characters are plain ASCII.
        seen.push_back(text + "@" + std::to_string(index) + ":" + static_cast<char>(c));
        return true;
    };
    // The caret stands at 1, between x and z. "a" is offered for index 1 of "xz"; once accepted,
    // the text is "xaz" and "b" is offered for index 2.
    f.input->Paste("ab");
    EXPECT_EQ(seen, (std::vector<std::string>{"xz@1:a", "xaz@2:b"}));
    EXPECT_EQ(f.input->Text(), "xabz");
}

// A composition is drawn inside the label but stays out of Text() and sends no change until Type
// commits it.
TEST(TextInputTest, CompositionShowsAtTheCaretUntilCommitted) {
    Field f;
    f.input->SetTextWithoutNotify("ab");
    f.input->KeyPress(Key::Left, kModNone);
    // The 2 is the caret's place within the composition. Drawn at text position 1, the two
    // characters cover 1 up to 3, and the caret shows at 1 + 2 = 3.
    f.input->SetComposition("\u306B\u307B", 2);
    EXPECT_EQ(f.input->Text(), "ab");  // not the text yet
    EXPECT_EQ(f.label->Text(), "a\u306B\u307Bb");
    const TextMarks m = f.input->Marks();
    EXPECT_EQ(m.compositionStart, 1);
    EXPECT_EQ(m.compositionEnd, 3);
    EXPECT_EQ(m.caret, 3);
    // Keys belong to the input method while it composes.
    EXPECT_TRUE(f.input->KeyPress(Key::Backspace, kModNone));
    // KeyPress returned true, so the key counts as handled and isn't passed on, yet nothing was
    // deleted.
    EXPECT_EQ(f.input->Text(), "ab");
    EXPECT_TRUE(f.changes.empty());
    // Committing inserts two characters at position 1 in a single edit: the caret lands on 3 and
    // there is one notification, with none for the composing before it.
    f.input->Type("\u65E5\u672C");  // committed
    EXPECT_EQ(f.input->Text(), "a\u65E5\u672Cb");
    EXPECT_EQ(f.label->Text(), "a\u65E5\u672Cb");
    EXPECT_TRUE(f.input->Composition().empty());
    EXPECT_EQ(f.input->Caret(), 3);
    EXPECT_EQ(f.changes.size(), 1u);
    // An empty composition (cancelled) shows the text alone again.
    f.input->SetComposition("x", 1);
    f.input->SetComposition("", 0);
    EXPECT_EQ(f.label->Text(), "a\u65E5\u672Cb");
}

TEST(TextInputTest, ThePlaceholderShowsOnlyWhileEmpty) {
    Field f;
    EXPECT_TRUE(f.placeholder->gameObject().ActiveSelf());
    f.input->Type("a");
    EXPECT_FALSE(f.placeholder->gameObject().ActiveSelf());
    f.input->KeyPress(Key::Backspace, kModNone);
    EXPECT_TRUE(f.placeholder->gameObject().ActiveSelf());
    // Text() is still empty at this point; the open composition alone is enough to hide the
    // placeholder.
    f.input->SetComposition("k", 1);
    EXPECT_FALSE(f.placeholder->gameObject().ActiveSelf());
}

// Follows one input through gaining and losing the keyboard by tap, by Enter and by being hidden,
// with `ended` counting each loss from the moment its listener is added.
TEST(TextInputTest, TapsGiveAndTakeTheKeyboard) {
    Field f;
    // Field focuses its input when built. Giving the focus up before the onEndEdit listener is
    // added keeps this first loss out of `ended`.
    f.input->Unfocus();
    auto& other = f.engine.FindScene("Main")->Root().CreateChild("Play");
    // The two boxes are 60 tall and 200 apart, so a tap on one can't reach the other.
    other.transform().localPosition = {0, 200};
    other.transform().size = {100, 60};
    auto& play = other.AddComponent<Button>();
    int ended = 0;
    f.input->onEndEdit.Add(&ended, [&](const std::string&) { ++ended; });
    TapRouter taps(f.engine);

    EXPECT_FALSE(KeyRouter::Text(f.engine, "q"));  // nobody has the keyboard: the game gets it
    taps.PointerDown({10, 0});
    taps.PointerUp({10, 0});
    EXPECT_EQ(TextInput::Focused(f.engine), f.input);
    EXPECT_TRUE(KeyRouter::Text(f.engine, "hi"));
    EXPECT_TRUE(KeyRouter::KeyPress(f.engine, Key::Backspace, kModNone));
    EXPECT_EQ(f.input->Text(), "h");
    // A tap on a button elsewhere takes the keyboard away and still clicks.
    taps.PointerDown({0, 200});
    EXPECT_EQ(taps.PointerUp({0, 200}), &play);
    EXPECT_EQ(TextInput::Focused(f.engine), nullptr);
    EXPECT_EQ(ended, 1);
    // This goes straight to the input instead of through KeyRouter, so it is the input's own focus
    // check that drops the character.
    f.input->Type("x");  // not focused: ignored
    EXPECT_EQ(f.input->Text(), "h");

    // Enter submits and ends the edit; hiding the input ends it as well.
    int submitted = 0;
    f.input->onSubmit.Add(&submitted, [&](const std::string&) { ++submitted; });
    f.input->Focus();
    EXPECT_TRUE(KeyRouter::KeyPress(f.engine, Key::Enter, kModNone));
    EXPECT_EQ(submitted, 1);
    EXPECT_EQ(ended, 2);
    EXPECT_FALSE(f.input->IsFocused());
    f.input->Focus();
    // Hiding must release the focus as well; otherwise keys would keep going to an input that
    // isn't on screen.
    f.object->SetActive(false);
    EXPECT_EQ(TextInput::Focused(f.engine), nullptr);
    EXPECT_EQ(ended, 3);
}

// The comparison is made after the cut to the limit: "abcdef" is stored as "abcd" and notifies
// once, and setting "abcd" again changes nothing.
TEST(TextInputTest, SetTextNotifiesOnlyARealChange) {
    Field f;
    f.input->characterLimit = 4;
    f.input->SetText("abcdef");
    EXPECT_EQ(f.input->Text(), "abcd");
    f.input->SetText("abcd");
    EXPECT_EQ(f.changes.size(), 1u);
}

}  // namespace
