/*
 * Checks a custom puzzle and its clue as they are typed and keeps the state to be drawn in one
 * View. The change handlers work from the whole raw text and update titles, verdicts and the
 * button flag. FitRows decides both whether a puzzle fits and what the row preview shows. The
 * character filter relies on _validPuzzle as the last OnPuzzleChanged left it, so that handler has
 * to run after each edit.
 */
#include "screens/CustomPuzzleValidator.h"

#include "platform/text/Utf8.h"
#include "puzzles/Level.h"

namespace screens {
namespace {

// Splits at every single space: two spaces in a row make an empty word between them.
std::vector<std::string_view> SplitAtSpaces(std::string_view text) {
    std::vector<std::string_view> words;
    size_t start = 0;
    while (true) {
        const size_t space = text.find(' ', start);
        // The last word is pushed before the loop ends, so even an empty text yields one empty
        // word and FitRows can take words.front().
        words.push_back(
            text.substr(start, space == std::string_view::npos ? space : space - start));
        if (space == std::string_view::npos) break;
        start = space + 1;
    }
    return words;
}

size_t Chars(std::string_view s) {
    return platform::text::Length(s);
}

bool IsAsciiLetter(char32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

// Fills rows greedily: a word joins the current line if it fits with its space, otherwise it opens
// a new one. At width 10, "GOOD NIGHT" takes 4 + 1 + 5 = 10 and stays on one line, while "HELLO
// WORLD" needs 11 and takes two.
CustomPuzzleValidator::RowFit CustomPuzzleValidator::FitRows(std::string_view text, int rows,
                                                             int width) {
    RowFit fit;
    const size_t maxWidth = static_cast<size_t>(width);
    const std::vector<std::string_view> words = SplitAtSpaces(text);
    fit.lines.emplace_back(words.front());
    size_t lineLength = Chars(words.front());
    // The first word stays in the lines even when too long, so the preview can still show its
    // count.
    if (lineLength > maxWidth) fit.fits = false;
    for (size_t i = 1; i < words.size(); ++i) {
        const size_t wordLength = Chars(words[i]);
        if (wordLength > maxWidth) {
            fit.fits = false;  // left out of the lines
        } else if (lineLength + 1 + wordLength <= maxWidth) {
            fit.lines.back() += ' ';
            fit.lines.back() += words[i];
            lineLength += 1 + wordLength;
        } else if (fit.lines.size() < static_cast<size_t>(rows)) {
            fit.lines.emplace_back(words[i]);
            lineLength = wordLength;
        } else {
            // No row is left for this word. The loop goes on, and a shorter word after it may
            // still join the last line, but fits stays false.
            fit.fits = false;
        }
    }
    return fit;
}

// Calls _localize at once, so an empty function would throw here. Both texts start out as missing,
// with the buttons off.
CustomPuzzleValidator::CustomPuzzleValidator(Localize localize) : _localize(std::move(localize)) {
    WriteTitles();
    ResetPreview();
    _view.puzzleVerdict = {_localize("MP.PuzzleMissing"), Tone::Red};
    _view.clueVerdict = {_localize("MP.ClueMissing"), Tone::Red};
    UpdateButtons();
}

void CustomPuzzleValidator::SetKeyboardLetters(std::string letters) {
    // Cleaned the same way as each typed character in AcceptsPuzzleChar, so that both sides of the
    // search have one form.
    _foldedKeyboard = WordPuzzles::Level::CleanString(letters);
}

bool CustomPuzzleValidator::AcceptsPuzzleChar(const std::string& text, char32_t added) const {
    // Only deleting leads out of a puzzle that no longer fits.
    if (!_validPuzzle && !text.empty()) return false;
    if (added == ' ') {
        // A leading space would leave a blank puzzle that refuses every further character.
        return !text.empty() && text.back() != ' ';
    }
    // Line breaks, tabs and other controls are never letters, whatever the keyboard file holds.
    if (added < 0x20 || (added >= 0x7f && added < 0xa0) || platform::text::IsWhiteSpace(added))
        return false;
    const std::string character = platform::text::FromCodePoint(added);
    bool allowed = IsAsciiLetter(added);
    if (!allowed) {
        const std::string folded = WordPuzzles::Level::CleanString(character);
        // Searching for an empty string succeeds at position 0, so a character that cleans to
        // nothing must be ruled out first.
        allowed = !folded.empty() && _foldedKeyboard.find(folded) != std::string::npos;
    }
    // Tried with the character already appended: after a ten-letter word an eleventh letter is
    // refused here, while a space was accepted above.
    return allowed && Fits(text + character);
}

char32_t CustomPuzzleValidator::ValidateInput_Puzzle(const std::string& text, int /*charIndex*/,
                                                     char32_t added) const {
    return AcceptsPuzzleChar(text, added) ? added : 0;
}

// The clue title shows the count, as in "(12/60)", so OnClueChanged sets _clueLength before
// calling this.
void CustomPuzzleValidator::WriteTitles() {
    _view.puzzleTitle = _localize("MP.Puzzle") + "\n" + _localize("MP.PuzzleB");
    _view.clueTitle = _localize("MP.Clue") + " (" + std::to_string(_clueLength) + "/" +
                      std::to_string(kClueLimit) + ")";
}

void CustomPuzzleValidator::ResetPreview() {
    for (int i = 0; i < kRows; ++i) {
        _view.rowText[static_cast<size_t>(i)] = kEmptyRow;
        _view.rowCount[static_cast<size_t>(i)].clear();
    }
}

void CustomPuzzleValidator::OnPuzzleChanged(const std::string& text) {
    _puzzleLength = Chars(text);
    WriteTitles();
    _view.puzzleTitleTone =
        _puzzleLength >= static_cast<size_t>(kPuzzleLimit) ? Tone::Red : Tone::Black;

    // The limit above counts the raw text, the fit uses the trimmed one. Otherwise a space typed
    // after a full third row would ask for a fourth.
    const std::string trimmed = platform::text::Trim(text);
    const RowFit fit = FitRows(trimmed);
    ResetPreview();
    for (size_t i = 0; i < fit.lines.size() && i < static_cast<size_t>(kRows); ++i) {
        const size_t length = Chars(fit.lines[i]);
        // A row that is too long keeps the placeholder but still gets its count, such as
        // "(12/10)".
        if (length <= static_cast<size_t>(kRowWidth)) _view.rowText[i] = fit.lines[i];
        _view.rowCount[i] =
            length == 0 ? std::string()
                        : "(" + std::to_string(length) + "/" + std::to_string(kRowWidth) + ")";
    }

    if (trimmed.empty() || !fit.fits) {
        _validPuzzle = false;
        _view.puzzleVerdict = {_localize("MP.PuzzleMissing"), Tone::Red};
        _view.wrongPuzzleMarker = true;
        // A blank puzzle keeps the background it had; one that does not fit is marked.
        if (!trimmed.empty()) _view.puzzleBackgroundWrong = true;
        _view.buttonsInteractable = false;
        return;
    }
    _validPuzzle = true;
    _view.puzzleVerdict = {_localize("MP.PuzzleOk"), Tone::Green};
    _view.wrongPuzzleMarker = false;
    _view.puzzleBackgroundWrong = false;
    UpdateButtons();
}

void CustomPuzzleValidator::OnClueChanged(const std::string& text) {
    _clueLength = Chars(text);
    WriteTitles();
    // Reaching the limit only colours the title; whether the clue is valid depends on it not being
    // blank.
    _view.clueTitleTone = _clueLength >= static_cast<size_t>(kClueLimit) ? Tone::Red : Tone::Black;
    _validClue = !platform::text::Trim(text).empty();
    _view.clueVerdict = _validClue ? Verdict{_localize("MP.ClueOk"), Tone::Green}
                                   : Verdict{_localize("MP.ClueMissing"), Tone::Red};
    _view.clueBackgroundWrong = !_validClue;
    UpdateButtons();
}

void CustomPuzzleValidator::OnLanguageChanged() {
    // The titles follow the new language at once; the verdicts ask again until the next change.
    WriteTitles();
    // Only the verdicts change here; the validity flags and the button state stay as they were.
    _view.puzzleVerdict = {_localize("MP.PuzzleMissing"), Tone::Red};
    _view.clueVerdict = {_localize("MP.ClueMissing"), Tone::Red};
}

}  // namespace screens
