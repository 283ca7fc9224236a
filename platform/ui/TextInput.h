#pragma once
// A one-line text input. It sits on an object with a Label, which shows its text (and, while the
// input method composes, the composition at the caret); an optional placeholder label shows while
// the text is empty. Text is UTF-8 and counted in code points, normalised to NFC as it enters.
// Typing replaces the selection; the per-character filter and the length limit judge every
// code point typed or pasted. Change handlers hear each change once; Enter submits and ends the
// edit.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>

#include "platform/core/CallbackList.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/ui/Key.h"
#include "platform/ui/UiFocus.h"

namespace platform {

class Label;

// Where the caret, the selection and the composition fall in the shown text, in code points.
struct TextMarks {
    int caret = 0;
    int selectionStart = 0;
    int selectionEnd = 0;
    int compositionStart = 0;
    int compositionEnd = 0;
};

class TextInput : public Component, public Focusable {
public:
    // Asked for each code point before it enters: the text so far, where the code point would go,
    // and the code point. False refuses it (the rest of a paste is still judged).
    using Filter = std::function<bool(const std::string& text, size_t index, char32_t added)>;

    // The most code points a text may hold whatever the limit: a paste of a whole book must not
    // hold the frame loop.
    static constexpr size_t kMaxCodePoints = 10000;

    TextInput() = default;
    ~TextInput() override;

    size_t characterLimit = 0;  // 0: no limit but kMaxCodePoints
    Filter characterFilter;
    bool interactable = true;
    Label* placeholder = nullptr;  // shown while the text is empty; may be absent
    Color caretColor = Color::Hex(0x2b2b2b);
    Color selectionColor = Color::Hex(0x7fb2ff, 0.5f);

    CallbackList<const std::string&> onValueChanged;
    CallbackList<const std::string&> onSubmit;   // Enter
    CallbackList<const std::string&> onEndEdit;  // the focus left (Enter, a tap elsewhere, hidden)

    // The input being edited in this engine, or nullptr.
    static TextInput* Focused(const Engine& engine);

    const std::string& Text() const { return _text; }
    size_t Length() const { return _codePoints.size(); }
    // Replaces the text (normalised and cut to the limit; the filter is for the player's input).
    // Tells the change handlers when it changed.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);

    bool CanFocus() const;
    void Focus();
    void Unfocus();
    bool IsFocused() const;

    // The player's input. Type and Paste insert at the caret, replacing the selection.
    void Type(const std::string& text);
    void Paste(const std::string& text);
    // An editing key; false when the input has no use for it (it may go elsewhere).
    bool KeyPress(Key key, unsigned modifiers);
    // The input method's text being composed, shown at the caret until it is committed (as typed
    // text) or cleared (empty). `cursor` is the composition's own caret, in code points.
    void SetComposition(const std::string& text, int cursor);
    const std::string& Composition() const { return _composition; }

    int Caret() const { return static_cast<int>(_caret); }
    int Anchor() const { return static_cast<int>(_anchor); }
    // The selection as [start, end) in code points; empty when nothing is selected.
    size_t SelectionStart() const { return std::min(_anchor, _caret); }
    size_t SelectionEnd() const { return std::max(_anchor, _caret); }
    std::string SelectedText() const;
    void Select(size_t anchor, size_t caret);

    // What the label shows, and the marks the renderer draws over it.
    std::string DisplayText() const;
    TextMarks Marks() const;
    // The caret blinks while the input is focused; it shows for a while after every edit.
    bool CaretShown() const;

    void FocusLost() override;

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Insert(const std::string& text);
    void Erase(size_t from, size_t to);
    void Commit(std::u32string codePoints, size_t caret);
    void Show();
    void Touched();

    std::u32string _codePoints;
    std::string _text;
    size_t _caret = 0;
    size_t _anchor = 0;
    std::string _composition;
    int _compositionCursor = 0;
    double _lastTouched = 0;
};

}  // namespace platform
