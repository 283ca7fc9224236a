#include "puzzles/KeyboardComponent.h"

#include "platform/text/Utf8.h"
#include "platform/ui/Button.h"
#include "puzzles/LetterComponent.h"
#include "puzzles/Level.h"

namespace WordPuzzles {

void KeyboardComponent::SetKeyboard(const std::string& letters) {
    // Folded comparison: a keyboard that differs only in accents is the same keyboard.
    if (Level::CompareStrings(letters, _lettersString)) return;
    _lettersString = letters;
    ResetLetters();
}

void KeyboardComponent::UpdateKeyboard(const std::string& letters) {
    const std::string folded = Level::CleanString(_lettersString);
    std::string appended;  // folded characters added in this call
    for (const std::string& c : platform::text::SplitCodePoints(letters)) {
        const std::string f = Level::CleanString(c);
        if (f.empty() || f == " ") continue;
        if (folded.find(f) != std::string::npos || appended.find(f) != std::string::npos) continue;
        appended += f;
        // One key per character: the capital of ß is not the two keys S and S.
        _lettersString += platform::text::ToUpperSimple(f);
    }
    if (!appended.empty()) ResetLetters();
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
        if (!Level::CompareStrings(key->Letter(), l)) continue;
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
        if (!folded && Level::CompareStrings(key->Letter(), letter)) folded = key;
    }
    return folded;
}

KeyboardComponent::TypeResult KeyboardComponent::Type(const std::string& codePoint) {
    if (platform::text::Trim(codePoint).empty()) return TypeResult::NoKey;
    LetterComponent* key = FindKey(platform::text::ToUpperSimple(codePoint));
    if (!key) return TypeResult::NoKey;
    if (key->Touched()) return TypeResult::AlreadyTyped;
    if (!key->_button || !key->_button->Click()) return TypeResult::Refused;
    // A button that takes the click can still have a key that does not (an inactive keyboard).
    return key->Touched() ? TypeResult::Typed : TypeResult::Refused;
}

}  // namespace WordPuzzles
