#include "puzzles/Level.h"

#include <vector>

#include "platform/core/Random.h"
#include "platform/text/CaseMapping.h"
#include "platform/text/Utf8.h"
#include "puzzles/KeyboardComponent.h"
#include "puzzles/LetterComponent.h"
#include "puzzles/LetterDisplayComponent.h"
#include "puzzles/RoundListener.h"

namespace WordPuzzles {
namespace {

// The plain letter each marked letter folds onto (after lower-casing).
char32_t Fold(char32_t c, platform::text::CaseRules rules) {
    switch (c) {
        // Outside Turkish the dotless ı is no letter of its own: the I key finds it.
        case U'ı':
            return rules == platform::text::CaseRules::Turkic ? c : U'i';
        // Greek: the final sigma is the same letter as σ (both are Σ), and the accented vowels
        // fold onto their plain letter as the Latin ones do.
        case U'ς':
            return U'σ';
        case U'ά':
            return U'α';
        case U'έ':
            return U'ε';
        case U'ή':
            return U'η';
        case U'ί':
        case U'ϊ':
        case U'ΐ':
            return U'ι';
        case U'ό':
            return U'ο';
        case U'ύ':
        case U'ϋ':
        case U'ΰ':
            return U'υ';
        case U'ώ':
            return U'ω';
        case U'á':
        case U'ä':
        case U'â':
        case U'à':
        case U'ā':
        case U'ã':
        case U'å':
            return U'a';
        case U'é':
        case U'ë':
        case U'ê':
        case U'è':
        case U'ē':
            return U'e';
        case U'í':
        case U'ï':
        case U'î':
        case U'ì':
        case U'ī':
            return U'i';
        case U'ó':
        case U'ö':
        case U'ô':
        case U'ò':
        case U'ō':
        case U'õ':
            return U'o';
        case U'ú':
        case U'ü':
        case U'û':
        case U'ù':
        case U'ū':
            return U'u';
        case U'ÿ':
        case U'ý':
        case U'ŷ':
            return U'y';
        case U'ş':
            return U's';
        case U'ğ':
            return U'g';
        case U'ŵ':
            return U'w';
        default:
            return c;
    }
}

bool IsSpaceChar(char32_t c) {
    return platform::text::IsWhiteSpace(c);
}

}  // namespace

std::string Level::CleanString(std::string_view s, std::string_view language) {
    // One small letter per character, in the language's rules: in Turkish I is ı and İ is i,
    // and İ never turns into i plus a combining dot that no key could find.
    const platform::text::CaseRules rules = platform::text::CaseRulesFor(language);
    std::string out;
    out.reserve(s.size());
    for (char32_t c : platform::text::ToCodePoints(s)) {
        out += platform::text::FromCodePoint(Fold(platform::text::ToLowerSimple(c, rules), rules));
    }
    return out;
}

bool Level::CompareStrings(std::string_view s1, std::string_view s2, std::string_view language) {
    return CleanString(s1, language) == CleanString(s2, language);
}

int Level::WrongTaps() const {
    return static_cast<int>(platform::text::Length(_errorLetters));
}

void Level::StartLevel(const PuzzleElement& puzzle, KeyboardComponent* keyboard,
                       LetterDisplayComponent* display, std::string_view language) {
    _language = std::string(language);
    _puzzle = puzzle;
    _record = &puzzle;
    _keyboard = keyboard;
    _letterDisplay = display;
    _foundletters.clear();
    _errorLetters.clear();
    _won = false;
    if (_keyboard) {
        _keyboard->SetCaseLanguage(_language);
        _keyboard->UpdateKeyboard(_puzzle.Puzzle);
        _keyboard->ResetLetters();
    }
    if (_letterDisplay) {
        _letterDisplay->SetCaseLanguage(_language);
        _letterDisplay->ResetLetters();
        _letterDisplay->SetupGridText(_puzzle.Puzzle, false);
    }
}

void Level::OnTap(LetterComponent& lettertapped) {
    if (_won) return;
    const bool right = CheckLetter(lettertapped.Letter());
    lettertapped.SetRight(right);
}

bool Level::CheckLetter(const std::string& letter) {
    bool found = false;
    for (const std::string& c : platform::text::SplitCodePoints(_puzzle.Puzzle)) {
        if (CompareStrings(c, letter, _language)) found = true;
    }
    if (found) {
        _foundletters += letter;
        if (_letterDisplay) _letterDisplay->ShowLetter(letter);
        if (CheckVictory()) {
            _won = true;
            if (_listener) _listener->FoundAllLetters();
        } else if (_listener) {
            _listener->CorrectLetterSelected(_foundletters);
        }
    } else {
        _errorLetters += letter;
        if (_listener) _listener->WrongLetterSelected(_errorLetters);
    }
    return found;
}

bool Level::CheckVictory() const {
    const auto found = platform::text::ToCodePoints(CleanString(_foundletters, _language));
    for (char32_t c : platform::text::ToCodePoints(CleanString(_puzzle.Puzzle, _language))) {
        if (IsSpaceChar(c)) continue;
        bool have = false;
        for (char32_t f : found) {
            if (f == c) {
                have = true;
                break;
            }
        }
        if (!have) return false;
    }
    return true;
}

bool Level::CheckFoundLetters(std::string_view letter) const {
    for (const std::string& f : platform::text::SplitCodePoints(_foundletters)) {
        if (CompareStrings(f, letter, _language)) return true;
    }
    return false;
}

std::string Level::GetHint() const {
    // One entry per occurrence: a letter that occurs three times is three times as likely.
    std::vector<std::string> candidates;
    for (const std::string& c : platform::text::SplitCodePoints(_puzzle.Puzzle)) {
        if (c.empty() || c == " " || CheckFoundLetters(c)) continue;
        candidates.push_back(c);
    }
    if (candidates.empty()) return "";
    return candidates[platform::Random::Range(0, static_cast<int>(candidates.size()))];
}

bool Level::UseHint() {
    const std::string hint = GetHint();
    if (hint.empty() || !_keyboard) return false;
    // A hint that reached no key revealed nothing, so it must not be charged for.
    return _keyboard->TapOnLetter(hint) > 0;
}

bool Level::Restore(const std::string& found, const std::string& wrong) {
    if (!_keyboard) return false;
    RoundListener* listener = _listener;
    _listener = nullptr;  // the round comes back as it was: no sounds, no tries, no victory
    bool allKeys = true;
    for (const std::string* letters : {&found, &wrong}) {
        for (const std::string& c : platform::text::SplitCodePoints(*letters)) {
            LetterComponent* key = _keyboard->FindKey(c);
            if (!key) {
                allKeys = false;
                continue;
            }
            if (!key->Touched()) key->TapRemote();
        }
    }
    _listener = listener;
    // The keys reach this round through their tap listener; a round that did not take them back
    // is not the stored one.
    const bool taken = Played() == (!found.empty() || !wrong.empty());
    return allKeys && taken && !_won;
}

void Level::ResetLevelRevive() {
    if (_keyboard) _keyboard->ResetLetters();
    _errorLetters.clear();
}

}  // namespace WordPuzzles
