#pragma once
// What the custom puzzle screen checks while the player types: which characters may enter the
// puzzle, whether the puzzle fits the custom grid (three rows of ten), the preview of those rows,
// the two verdicts and the colours of the titles and inputs. The screen binds its two inputs to
// the handlers here and draws the view after each change; nothing here touches a widget.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "puzzles/PuzzleLimits.h"

namespace screens {

class CustomPuzzleValidator {
public:
    static constexpr int kRows = 3;
    static constexpr int kRowWidth = WordPuzzles::kMaxWordLength;
    // Three full rows need two spaces between them.
    static constexpr int kPuzzleLimit = WordPuzzles::kMaxPuzzleLength + 2;
    static constexpr int kClueLimit = 60;
    static constexpr double kTitleWarningSeconds = 2.0;
    static constexpr const char* kEmptyRow = "_ _ _ _ _ _";

    // The words of a text laid out in rows as the custom grid lays them out.
    struct RowFit {
        bool fits = true;
        std::vector<std::string> lines;  // the lines made, the first kRows of them shown
    };
    static RowFit FitRows(std::string_view text, int rows = kRows, int width = kRowWidth);
    static bool Fits(std::string_view text) { return FitRows(text).fits; }

    enum class Tone { Black, Red, Green };
    struct Verdict {
        std::string text;
        Tone tone = Tone::Red;
    };
    // Everything the screen shows, as of the last change.
    struct View {
        std::string puzzleTitle, clueTitle;
        Tone puzzleTitleTone = Tone::Black, clueTitleTone = Tone::Black;
        Verdict puzzleVerdict, clueVerdict;
        std::array<std::string, kRows> rowText;
        std::array<std::string, kRows> rowCount;  // "(9/10)", empty for an empty row
        bool puzzleBackgroundWrong = false;       // the input takes the "wrong" colour
        bool clueBackgroundWrong = false;
        bool wrongPuzzleMarker = false;
        bool buttonsInteractable = false;  // play and share
    };

    // Text of a localization key in the current interface language.
    using Localize = std::function<std::string(const std::string& key)>;
    explicit CustomPuzzleValidator(Localize localize);

    // The letters of the current keyboard of the general supply: what the puzzle may hold
    // besides A to Z.
    void SetKeyboardLetters(std::string letters);

    // The per-character filter of the puzzle input: may `added` go after `text`?
    bool AcceptsPuzzleChar(const std::string& text, char32_t added) const;
    // The same as the input's filter call: the character to insert, or 0 to refuse it.
    char32_t ValidateInput_Puzzle(const std::string& text, int charIndex, char32_t added) const;

    // Change handlers of the two inputs (the raw texts).
    void OnPuzzleChanged(const std::string& text);
    void OnClueChanged(const std::string& text);
    // The interface language changed: both verdicts ask for input again until the next change.
    void OnLanguageChanged();
    // kTitleWarningSeconds after a title turned red at its limit.
    void EndPuzzleTitleWarning() { _view.puzzleTitleTone = Tone::Black; }
    void EndClueTitleWarning() { _view.clueTitleTone = Tone::Black; }

    const View& GetView() const { return _view; }
    bool ValidPuzzle() const { return _validPuzzle; }
    bool ValidClue() const { return _validClue; }

private:
    void WriteTitles();
    void ResetPreview();
    void UpdateButtons() { _view.buttonsInteractable = _validPuzzle && _validClue; }

    Localize _localize;
    std::string _foldedKeyboard;
    size_t _puzzleLength = 0, _clueLength = 0;
    bool _validPuzzle = false;
    bool _validClue = false;
    View _view;
};

}  // namespace screens
