// The draw pass's commands for the widgets that need more than a plain label or picture: a text
// input's caret, selection and composition, and a list view's clip.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "platform/render/DrawPass.h"
#include "platform/render/NullRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Label.h"
#include "platform/ui/RecyclingListView.h"
#include "platform/ui/TextInput.h"

using namespace platform;

namespace {

// A scene with nothing but a camera, which adds no draw command, so a widget added by a test
// starts the list at index 0.
struct Screen {
    Engine engine;
    NullRenderer renderer;
    SceneObject* root = nullptr;

    Screen() {
        root = &engine.CreateScene("Main").Root();
        root->CreateChild("Camera").AddComponent<Camera>();
    }
    // The label and the input share one object, so the same text could be drawn by either; the
    // first test checks that it is drawn once.
    TextInput& AddInput(const std::string& name, const std::string& text) {
        auto& o = root->CreateChild(name);
        o.transform().size = {400, 60};
        o.AddComponent<Label>();
        auto& input = o.AddComponent<TextInput>();
        input.SetTextWithoutNotify(text);
        return input;
    }
    // Records into a new list without the renderer, so taking a frame does not affect whether the
    // next Render draws.
    DrawList Frame() const {
        DrawList list;
        RecordFrame(engine, list);
        return list;
    }
};

template <typename T>
int CountOf(const DrawList& list) {
    int n = 0;
    for (const DrawCommand& c : list.commands)
        n += std::holds_alternative<T>(c) ? 1 : 0;
    return n;
}

TEST(WidgetDrawTest, AFocusedInputDrawsItsTextWithCaretAndSelection) {
    Screen s;
    TextInput& input = s.AddInput("Puzzle", "h\u00E9llo");
    s.AddInput("Clue", "a clue");
    s.AddInput("Empty", "");
    input.Focus();
    // Positions count code points, not bytes: 1 to 3 covers "él", although é alone takes two
    // bytes. The caret then sits at the end of the selection, at 3.
    input.Select(1, 3);
    const DrawList frame = s.Frame();
    // Each input's text once, as an edit: never a plain label drawn under it as well.
    EXPECT_EQ(CountOf<LabelDraw>(frame), 0);
    ASSERT_EQ(CountOf<TextEditDraw>(frame), 2);  // the empty, unfocused one draws nothing
    const auto& edit = std::get<TextEditDraw>(frame.commands[0]);
    EXPECT_EQ(edit.text, "h\u00E9llo");
    EXPECT_EQ(edit.marks.focused, 1);
    EXPECT_EQ(edit.marks.caretShown, 1);
    EXPECT_EQ(edit.marks.selectionStart, 1);
    EXPECT_EQ(edit.marks.selectionEnd, 3);
    EXPECT_EQ(edit.marks.caret, 3);
    const auto& other = std::get<TextEditDraw>(frame.commands[1]);
    EXPECT_EQ(other.marks.focused, 0);
    EXPECT_EQ(other.marks.caretShown, 0);

    input.SetComposition("\u306B", 1);
    const auto composing = std::get<TextEditDraw>(s.Frame().commands[0]);
    EXPECT_EQ(composing.text, "h\u306Blo");  // the composition stands in for the selection
    // The composed letter takes three bytes but counts as one position, so its range runs from 1
    // to 2.
    EXPECT_EQ(composing.marks.compositionStart, 1);
    EXPECT_EQ(composing.marks.compositionEnd, 2);
    // `frame` was recorded before the composition began. The hashes must differ, or the typed
    // letters would not be seen as a change.
    EXPECT_NE(FrameHash(frame, 540, 960), FrameHash(s.Frame(), 540, 960));
}

TEST(WidgetDrawTest, AnInputAtRestIsRedrawnOnlyWhenItsCaretBlinks) {
    Screen s;
    TextInput& input = s.AddInput("Puzzle", "cat");
    input.Focus();
    EXPECT_TRUE(s.renderer.Render(s.engine));
    s.engine.RunFor(0.3);
    EXPECT_FALSE(s.renderer.Render(s.engine));  // nothing changed: not drawn again
    // The caret is still on at 0.3 s and out at 0.7 s; the next 0.2 s, up to 0.9 s, bring no
    // further switch.
    s.engine.RunFor(0.4);                       // the caret went out
    EXPECT_TRUE(s.renderer.Render(s.engine));
    s.engine.RunFor(0.2);
    EXPECT_FALSE(s.renderer.Render(s.engine));
    input.Unfocus();
    EXPECT_TRUE(s.renderer.Render(s.engine));
    s.engine.RunFor(2);
    EXPECT_FALSE(s.renderer.Render(s.engine));  // unfocused: no blinking at all
}

TEST(WidgetDrawTest, AListsRowsAndBarAreDrawnInsideItsClip) {
    Screen s;
    auto& o = s.root->CreateChild("List");
    // The list stays inactive until its row height and callbacks are set, so it does not become
    // active half configured.
    o.SetActive(false);
    o.transform().localPosition = {10, -20};
    o.transform().size = {400, 600};
    auto& list = o.AddComponent<RecyclingListView>();
    list.rowHeight = 150;
    list.rowCount = [] { return 100000; };
    list.rowPrefab = [](SceneObject& row) { row.AddComponent<Label>(); };
    list.fillRow = [](SceneObject& row, int i) {
        row.GetComponent<Label>()->SetText("Row " + std::to_string(i));
    };
    o.SetActive(true);
    s.root->CreateChild("After").AddComponent<Label>("outside");
    // With rows 150 high, an offset of 75 shows the stretch from 75 to 675. Row 4 starts at 600,
    // so it is the last one in view, out of 100,000.
    list.SetScrollOffset(75);
    const DrawList frame = s.Frame();
    // Exactly one push and one pop are asserted before the search, so the indexes found below are
    // the only ones and a 0 cannot mean "not found".
    ASSERT_EQ(CountOf<ClipPush>(frame), 1);
    ASSERT_EQ(CountOf<ClipPop>(frame), 1);
    size_t push = 0, pop = 0;
    for (size_t i = 0; i < frame.commands.size(); ++i) {
        if (std::holds_alternative<ClipPush>(frame.commands[i])) push = i;
        if (std::holds_alternative<ClipPop>(frame.commands[i])) pop = i;
    }
    const auto& clip = std::get<ClipPush>(frame.commands[push]);
    EXPECT_FLOAT_EQ(clip.centre.x, 10);
    EXPECT_FLOAT_EQ(clip.centre.y, -20);
    EXPECT_FLOAT_EQ(clip.size.x, 400);
    EXPECT_FLOAT_EQ(clip.size.y, 600);
    int rows = 0, images = 0;
    for (size_t i = push + 1; i < pop; ++i) {
        if (auto* label = std::get_if<LabelDraw>(&frame.commands[i])) {
            // A result of 0 from rfind with start 0 means that the text begins with "Row ", so no
            // label from outside has slipped into the clip.
            EXPECT_EQ(label->text.rfind("Row ", 0), 0u);
            ++rows;
        }
        images += std::holds_alternative<ImageDraw>(frame.commands[i]) ? 1 : 0;
    }
    EXPECT_EQ(rows, 5);    // rows 0 to 4 show at an offset of half a row
    EXPECT_EQ(images, 2);  // the bar's track and thumb, over the rows
    const auto& last = std::get<LabelDraw>(frame.commands.back());
    EXPECT_EQ(last.text, "outside");
    // The last command comes after the pop, so the sibling made after the list is drawn without
    // its clip.
    EXPECT_GT(frame.commands.size() - 1, pop);
}

}  // namespace
