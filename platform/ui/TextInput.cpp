/*
 * Holds the text of a one-line input as code points with a UTF-8 copy beside it; caret and anchor
 * count code points. Typing, pasting and erasing end in Commit, which normalizes, stores, redraws
 * and notifies, while SetTextWithoutNotify replaces the text on a path of its own. What the input
 * method composes is kept apart from the text until Type delivers it. After a change to the text
 * or the composition, Show must run to bring the label and placeholder up to date.
 */
#include "platform/ui/TextInput.h"

#include <cmath>

#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"

namespace platform {
namespace {

// Half a blink: the caret shows, then hides, this long each.
constexpr double kBlinkHalf = 0.53;

std::string ToUtf8(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t c : codePoints)
        out += text::FromCodePoint(c);
    return out;
}

std::u32string ToU32(std::string_view utf8) {
    const std::vector<char32_t> v = text::ToCodePoints(utf8);
    return std::u32string(v.begin(), v.end());
}

std::u32string Nfc(std::u32string_view codePoints) {
    return ToU32(text::Nfc(ToUtf8(codePoints)));
}

// A one-line input takes no line breaks, tabs or other controls.
bool Typeable(char32_t c) {
    // U+FFFD stands for ill-formed bytes of a paste: they are not the player's text.
    return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0) && c != 0x2028 && c != 0x2029 &&
           c != 0xFFFD;
}

}  // namespace

TextInput::~TextInput() {
    UiFocus::Release(this);
}

TextInput* TextInput::Focused(const Engine& engine) {
    return dynamic_cast<TextInput*>(UiFocus::Current(engine));
}

void TextInput::Awake() {
    Show();
}

void TextInput::OnDisable() {
    // A hidden input takes no more keys.
    Unfocus();
}

void TextInput::OnDestroy() {
    UiFocus::Release(this);
}

void TextInput::SetText(const std::string& text) {
    // Compares the stored results, not the argument, so a text that differs only in characters
    // dropped on the way in notifies nobody.
    const std::string before = _text;
    SetTextWithoutNotify(text);
    if (_text != before) onValueChanged.Invoke(_text);
}

void TextInput::SetTextWithoutNotify(const std::string& text) {
    std::u32string cps;
    // Normalizing comes first so that the limit counts composed letters: an e followed by U+0301
    // becomes one code point. The characterFilter is not asked on this path.
    for (char32_t c : ToU32(text::Nfc(text))) {
        if (!Typeable(c)) continue;
        cps += c;
    }
    const size_t limit =
        characterLimit > 0 ? std::min(characterLimit, kMaxCodePoints) : kMaxCodePoints;
    if (cps.size() > limit) cps.resize(limit);
    _codePoints = std::move(cps);
    _text = ToUtf8(_codePoints);
    // The old positions may lie past the end of the new text.
    _caret = _anchor = _codePoints.size();
    _composition.clear();
    Show();
}

bool TextInput::CanFocus() const {
    return interactable && isActiveAndEnabled() && TouchesReach(gameObject());
}

void TextInput::Focus() {
    // Focusing again changes nothing, so the caret and selection survive a second press.
    if (!CanFocus() || IsFocused()) return;
    UiFocus::Set(engine(), this);
    _caret = _anchor = _codePoints.size();
    Touched();
    Show();
}

void TextInput::Unfocus() {
    if (IsFocused()) UiFocus::Set(engine(), nullptr);
}

bool TextInput::IsFocused() const {
    return UiFocus::Current(engine()) == this;
}

void TextInput::FocusLost() {
    // A composition not yet committed is dropped, so onEndEdit reports the text without it.
    _composition.clear();
    _anchor = _caret;
    Show();
    onEndEdit.Invoke(_text);
}

void TextInput::Type(const std::string& text) {
    if (!IsFocused()) return;
    // What the input method composed arrives here once committed.
    _composition.clear();
    Insert(text);
    Show();
}

void TextInput::Paste(const std::string& text) {
    if (!IsFocused()) return;
    Insert(text);
}

void TextInput::Insert(const std::string& text) {
    // The new text replaces this range; with no selection both ends are the caret and it is a
    // plain insertion.
    const size_t from = SelectionStart(), to = SelectionEnd();
    const std::u32string before = _codePoints.substr(0, from);
    const std::u32string after = _codePoints.substr(to);
    const size_t limit =
        characterLimit > 0 ? std::min(characterLimit, kMaxCodePoints) : kMaxCodePoints;
    // Holds what has passed so far. With a limit of 4 and "cafe" in the input, a typed U+0301
    // makes a raw count of 5, but the normalized text has 4 code points, so the mark gets in.
    std::u32string accepted;
    std::string prefix = ToUtf8(before);  // before + accepted, as the filter is shown it
    const std::string suffix = ToUtf8(after);
    // Nothing far past what the limit could take is even looked at.
    const std::string_view head = std::string_view(text).substr(0, (limit + 1) * 32);
    for (char32_t c : ToU32(text::Nfc(head))) {
        if (!Typeable(c)) continue;
        // A combining mark may merge with the letter before it, so at the limit the text is
        // counted as it will be kept.
        if (before.size() + accepted.size() + 1 + after.size() > limit &&
            Nfc(before + accepted + c + after).size() > limit) {
            // Ends the loop, where a refused character is merely skipped: once the text is full,
            // nothing later is tried.
            break;
        }
        // The filter sees the text without the selection but with the characters accepted so far.
        // Pasting "1.2" into an empty input asks about the 2 with "1." and position 2, if both
        // earlier characters passed.
        if (characterFilter &&
            !characterFilter(prefix + suffix, before.size() + accepted.size(), c)) {
            continue;
        }
        accepted += c;
        prefix += text::FromCodePoint(c);
    }
    if (accepted.empty() && from == to) {
        Touched();
        return;  // nothing typed got in, and nothing was selected to replace
    }
    // The caret is counted on the normalized text, since a merge shortens it: after "cafe" and
    // U+0301 it belongs at 4, not 5.
    const std::u32string head2 = Nfc(before + accepted);
    Commit(head2 + after, head2.size());
}

void TextInput::Erase(size_t from, size_t to) {
    if (from >= to) {
        Touched();
        return;
    }
    Commit(_codePoints.substr(0, from) + _codePoints.substr(to), from);
}

void TextInput::Commit(std::u32string codePoints, size_t caret) {
    // Joining two pieces can bring a letter and a combining mark together, so the whole is
    // normalized again. That can shorten it, hence the limit on the caret below.
    codePoints = Nfc(codePoints);
    caret = std::min(caret, codePoints.size());
    const bool changed = codePoints != _codePoints;
    _codePoints = std::move(codePoints);
    _text = ToUtf8(_codePoints);
    _caret = _anchor = caret;
    Touched();
    Show();
    // Runs last, so a handler finds the text, caret and label already up to date.
    if (changed) onValueChanged.Invoke(_text);
}

bool TextInput::KeyPress(Key key, unsigned modifiers) {
    if (!IsFocused()) return false;
    // While the input method composes, the keys are its own.
    if (!_composition.empty()) return true;
    const bool shift = (modifiers & kModShift) != 0;
    const bool ctrl = (modifiers & kModCtrl) != 0;
    const size_t size = _codePoints.size();
    auto moveTo = [&](size_t caret) {
        _caret = caret;
        // With shift held the anchor stays behind and the selection grows or shrinks; otherwise it
        // follows and the selection is gone.
        if (!shift) _anchor = caret;
        Touched();
        Show();
    };
    switch (key) {
        case Key::Left:
            // Without shift, a selection collapses to its near edge instead of moving by one: from
            // anchor 2 and caret 5, Left goes to 2, not 4.
            if (!shift && _anchor != _caret)
                moveTo(SelectionStart());
            else
                moveTo(_caret > 0 ? _caret - 1 : 0);
            return true;
        case Key::Right:
            if (!shift && _anchor != _caret)
                moveTo(SelectionEnd());
            else
                moveTo(std::min(size, _caret + 1));
            return true;
        case Key::Home:
            moveTo(0);
            return true;
        case Key::End:
            moveTo(size);
            return true;
        case Key::Backspace:
            if (_anchor != _caret)
                Erase(SelectionStart(), SelectionEnd());
            else if (_caret > 0)
                Erase(_caret - 1, _caret);
            else
                Touched();
            return true;
        case Key::Delete:
            if (_anchor != _caret)
                Erase(SelectionStart(), SelectionEnd());
            else if (_caret < size)
                Erase(_caret, _caret + 1);
            else
                Touched();
            return true;
        case Key::A:
            // A plain A is refused here, because letters come in through Type.
            if (!ctrl) return false;
            Select(0, size);
            return true;
        case Key::Enter:
            // The handler runs while the input still has the focus. If it moves the focus
            // elsewhere, Unfocus sees that and leaves the new holder alone.
            onSubmit.Invoke(_text);
            Unfocus();
            return true;
        default:
            // Ctrl+C, Ctrl+X and Ctrl+V end here too, so the caller learns that they were not
            // taken.
            return false;
    }
}

void TextInput::SetComposition(const std::string& text, int cursor) {
    if (!IsFocused()) return;
    std::string kept;
    for (char32_t c : ToU32(text))
        if (Typeable(c)) kept += text::FromCodePoint(c);
    // An empty text ends the composition, and the text with its selection shows again as it was.
    _composition = std::move(kept);
    // Counted in code points and limited to the kept text, which may be shorter than the one the
    // cursor was given for.
    _compositionCursor = std::clamp(cursor, 0, static_cast<int>(text::Length(_composition)));
    Touched();
    Show();
}

std::string TextInput::SelectedText() const {
    return ToUtf8(std::u32string_view(_codePoints)
                      .substr(SelectionStart(), SelectionEnd() - SelectionStart()));
}

void TextInput::Select(size_t anchor, size_t caret) {
    // Positions past the end are drawn back to it, so a caller may pass a large caret to select to
    // the end.
    _anchor = std::min(anchor, _codePoints.size());
    _caret = std::min(caret, _codePoints.size());
    Touched();
    Show();
}

std::string TextInput::DisplayText() const {
    if (_composition.empty()) return _text;
    // The composition stands in for the selection it will replace.
    const std::u32string_view cps(_codePoints);
    return ToUtf8(cps.substr(0, SelectionStart())) + _composition +
           ToUtf8(cps.substr(SelectionEnd()));
}

TextMarks TextInput::Marks() const {
    TextMarks m;
    if (!_composition.empty()) {
        const int start = static_cast<int>(SelectionStart());
        // The marks are code point positions in DisplayText. With 2 to 4 selected, a composition
        // of 3 and its cursor at 1, the composition spans 2 to 5 and the caret stands at 3.
        const int length = static_cast<int>(text::Length(_composition));
        m.compositionStart = start;
        m.compositionEnd = start + length;
        m.caret = m.selectionStart = m.selectionEnd = start + _compositionCursor;
        return m;
    }
    m.caret = static_cast<int>(_caret);
    m.selectionStart = static_cast<int>(SelectionStart());
    m.selectionEnd = static_cast<int>(SelectionEnd());
    // Equal ends mean that nothing is being composed.
    m.compositionStart = m.compositionEnd = m.caret;
    return m;
}

bool TextInput::CaretShown() const {
    if (!IsFocused()) return false;
    const double since = Time().UnscaledTime() - _lastTouched;
    // Each touch restarts the cycle with the caret visible, so it does not vanish while typing:
    // 0.6 seconds after a touch it is hidden, and at 1.1 seconds, 0.04 into the next cycle, it
    // shows again.
    return std::fmod(std::max(0.0, since), 2 * kBlinkHalf) < kBlinkHalf;
}

void TextInput::Touched() {
    _lastTouched = Time().UnscaledTime();
}

void TextInput::Show() {
    // The label is this object's own: it shows the text with the composition in it.
    if (auto* label = gameObject().GetComponent<Label>()) label->SetText(DisplayText());
    // The placeholder gives way as soon as composing starts, before any text is committed.
    if (placeholder)
        placeholder->gameObject().SetActive(_codePoints.empty() && _composition.empty());
}

}  // namespace platform
