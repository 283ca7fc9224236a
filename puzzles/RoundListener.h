#pragma once
// What a round tells the session: the taps of its keys and the outcome of each letter. The
// session (GameController) implements it; tests can implement it to watch a round alone.
#include <string>

namespace WordPuzzles {

class LetterComponent;

class RoundListener {
public:
    virtual ~RoundListener() = default;
    // A key of the on-screen keyboard was tapped.
    virtual void OnTap(LetterComponent& key) = 0;
    virtual void WrongLetterSelected(const std::string& errorLetters) = 0;
    virtual void CorrectLetterSelected(const std::string& foundLetters) = 0;
    virtual void FoundAllLetters() = 0;
};

}  // namespace WordPuzzles
