#pragma once
// The on-screen keyboard of a round: the language's letters, sorted, plus any character of the
// puzzle that they lack, so that every puzzle can be solved from the keys. Laid out in fixed rows
// of _maxColumns keys, in letter order.
#include <string>

#include "puzzles/LetterDisplayComponent.h"

namespace WordPuzzles {

class RoundListener;

class KeyboardComponent : public LetterDisplayComponent {
public:
    KeyboardComponent() { _orderWords = false; }

    // Where key taps go; set by the scene.
    RoundListener* _tapListener = nullptr;

    // Shows a language's letters, unless they fold to the letters already shown.
    void SetKeyboard(const std::string& letters);
    // Appends the characters of a puzzle text that the keyboard lacks, then resets it.
    void UpdateKeyboard(const std::string& letters);
    // Lays the letters out again and makes every key blank and tappable.
    void ResetLetters() override;
    // Taps every key whose letter matches `l` (hints); returns how many taps went through.
    int TapOnLetter(const std::string& l);
    // The key showing exactly this character, or one that folds to it; nullptr when none does.
    LetterComponent* FindKey(const std::string& letter) const;

    enum class TypeResult { Typed, NoKey, AlreadyTyped, Refused };
    // A character typed on a physical keyboard or a terminal, in any letter case: taps the key of
    // exactly this letter when there is one (Ñ, or É on a keyboard that has it), else the key it
    // folds onto (É types E). The tap goes through the key's button, so a keyboard that takes no
    // touches refuses it as it refuses a finger.
    TypeResult Type(const std::string& codePoint);

protected:
    // The language's letters in as few rows as _maxColumns allows, shared out evenly (27 letters
    // make three rows of nine, not a lone key on a third row); the characters added for a puzzle
    // fill up the last row and go on in rows of _maxColumns.
    std::vector<size_t> ChunkRows(size_t count) const override;

private:
    size_t _languageLetters = 0;
};

}  // namespace WordPuzzles
