#pragma once
// The rules of one hangman round: which letters were tapped, whether a letter is in the puzzle,
// whether the round is won, and which letter a hint reveals. It counts no tries and plays no
// sounds; it reports each outcome to its listener, the session.
//
// The folding rule here is the letter comparison of the whole game: a tap on E finds É.
#include <string>
#include <string_view>

#include "puzzles/PuzzleElement.h"

namespace WordPuzzles {

class KeyboardComponent;
class LetterComponent;
class LetterDisplayComponent;
class RoundListener;

class Level {
public:
    explicit Level(RoundListener* listener) : _listener(listener) {}

    // `language` is the puzzle's language code: its case rules (Turkish i and ı) decide which
    // letters match, on the keys and on the tiles alike. Empty: the root rules.
    void StartLevel(const PuzzleElement& puzzle, KeyboardComponent* keyboard,
                    LetterDisplayComponent* display, std::string_view language = {});
    // One tap on a key: checks its letter and shows the key right or wrong. Once the last letter
    // is found the round takes no more taps: a stray key during the victory walk changes nothing.
    void OnTap(LetterComponent& lettertapped);
    // Reveals one letter through the ordinary tap path; false when nothing is left to reveal.
    bool UseHint();
    // Clears the keys and the wrong letters; found letters and revealed tiles stay.
    void ResetLevelRevive();
    // Puts back a round stored earlier on the same puzzle: the found and the wrong letters go
    // through the keys again, without a report to the listener. False (and nothing reported)
    // when a letter has no key or the letters already solve the puzzle.
    bool Restore(const std::string& found, const std::string& wrong);

    // The folded form: each character lower-cased on its own in the language's case rules, then
    // the accented vowels and a few letters with marks folded onto their plain letter. Ñ, Ç and ß
    // stay letters of their own; so do Turkish ı and i (İ and I are two keys there), while in
    // other languages ı folds onto i. The Greek final ς folds onto σ, the Greek accented vowels
    // onto their plain letter.
    static std::string CleanString(std::string_view s, std::string_view language = {});
    static bool CompareStrings(std::string_view s1, std::string_view s2,
                               std::string_view language = {});

    const PuzzleElement& Puzzle() const { return _puzzle; }
    const std::string& Language() const { return _language; }
    // The supply's record this round was started from: an identity for this run only, compared
    // and never read through (the supply may have been reloaded since).
    const void* Record() const { return _record; }
    int WrongTaps() const;
    const std::string& FoundLetters() const { return _foundletters; }
    const std::string& ErrorLetters() const { return _errorLetters; }
    // True once the last letter was found.
    bool Won() const { return _won; }
    // True once a letter was tapped (a hint taps one too).
    bool Played() const { return !_foundletters.empty() || !_errorLetters.empty(); }
    KeyboardComponent* Keyboard() const { return _keyboard; }
    LetterDisplayComponent* LetterDisplay() const { return _letterDisplay; }

    bool CheckLetter(const std::string& letter);
    bool CheckVictory() const;
    bool CheckFoundLetters(std::string_view letter) const;
    std::string GetHint() const;

private:
    PuzzleElement _puzzle;
    std::string _language;
    const void* _record = nullptr;
    std::string _foundletters;
    std::string _errorLetters;
    KeyboardComponent* _keyboard = nullptr;
    LetterDisplayComponent* _letterDisplay = nullptr;
    RoundListener* _listener;
    bool _won = false;
};

}  // namespace WordPuzzles
