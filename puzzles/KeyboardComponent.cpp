#include "puzzles/KeyboardComponent.h"

#include <algorithm>

#include "platform/text/CaseMapping.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Button.h"
#include "puzzles/LetterComponent.h"
#include "puzzles/Level.h"

namespace WordPuzzles {

void KeyboardComponent::SetKeyboard(const std::string& letters) {
    // Folded comparison: a keyboard that differs only in accents is the same keyboard.
    if (Level::CompareStrings(letters, _lettersString, _caseLanguage)) return;
    _lettersString = letters;
    _languageLetters = platform::text::Length(letters);
    ResetLetters();
}

void KeyboardComponent::UpdateKeyboard(const std::string& letters) {
    const std::string folded = Level::CleanString(_lettersString, _caseLanguage);
    std::string appended;  // folded characters added in this call
    for (const std::string& c : platform::text::SplitCodePoints(letters)) {
        const std::string f = Level::CleanString(c, _caseLanguage);
        if (f.empty() || f == " ") continue;
        if (folded.find(f) != std::string::npos || appended.find(f) != std::string::npos) continue;
        appended += f;
        // One key per character: the capital of ß is not the two keys S and S.
        _lettersString += platform::text::ToUpperSimple(f, _caseLanguage);
    }
    if (!appended.empty()) ResetLetters();
}

std::vector<size_t> KeyboardComponent::ChunkRows(size_t count) const {
    const size_t most = static_cast<size_t>(std::max(1, _maxColumns));
    const size_t own = std::min(count, _languageLetters);
    std::vector<size_t> rows;
    if (own > 0) {
        const size_t rowCount = (own + most - 1) / most;
        for (size_t r = 0; r < rowCount; ++r)
            rows.push_back(own * (r + 1) / rowCount - own * r / rowCount);
    }
    // Added keys fill up the last row, then start rows of their own.
    size_t start = own;
    if (!rows.empty() && start < count) {
        const size_t room = std::min(most - rows.back(), count - start);
        rows.back() += room;
        start += room;
    }
    for (; start < count; start += most)
        rows.push_back(std::min(most, count - start));
    return rows;
}

void KeyboardComponent::ResetLetters() {
    SetupGridText(_lettersString, false);
    for (LetterComponent* key : Letters()) {
        key->_tapListener = _tapListener;
        key->ResetText();
    }
}

int KeyboardComponent::TapOnLetter(const std::string& l) {
    int taps = 0;
    for (LetterComponent* key : Letters()) {
        if (!Level::CompareStrings(key->Letter(), l, _caseLanguage)) continue;
        const bool wasTouched = key->Touched();
        key->OnTap();
        if (!wasTouched && key->Touched()) ++taps;
    }
    return taps;
}

LetterComponent* KeyboardComponent::FindKey(const std::string& letter) const {
    LetterComponent* folded = nullptr;
    for (LetterComponent* key : Letters()) {
        if (!key->gameObject().ActiveSelf()) continue;
        if (key->Letter() == letter) return key;
        if (!folded && Level::CompareStrings(key->Letter(), letter, _caseLanguage)) folded = key;
    }
    return folded;
}

KeyboardComponent::TypeResult KeyboardComponent::Type(const std::string& codePoint) {
    if (platform::text::Trim(codePoint).empty()) return TypeResult::NoKey;
    LetterComponent* key = FindKey(platform::text::ToUpperSimple(codePoint, _caseLanguage));
    if (!key) return TypeResult::NoKey;
    if (key->Touched()) return TypeResult::AlreadyTyped;
    if (!key->_button || !key->_button->Click()) return TypeResult::Refused;
    // A button that takes the click can still have a key that does not (an inactive keyboard).
    return key->Touched() ? TypeResult::Typed : TypeResult::Refused;
}

}  // namespace WordPuzzles
