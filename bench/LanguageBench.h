#pragma once
// The whole game headless, over the shipped assets with an English pack of 4,000 puzzles: the
// frames of a launch (which frame loads the pack, and what that frame costs next to the first
// one, the main view's), and a change of the game language between English and Spanish, which
// reloads both puzzle supplies and every label.
#include <cstddef>
#include <memory>
#include <ostream>

namespace bench {

class LanguageBench {
public:
    static constexpr size_t kEnglishPuzzles = 4000;

    LanguageBench();
    ~LanguageBench();
    void Register();
    void Summarise(std::ostream& out) const;
    // Ends the game the switches play in; call before the benchmark library shuts down.
    void End();

    // A game of its own (defined in the source).
    struct Session;

private:
    std::unique_ptr<Session> _switchGame;
};

}  // namespace bench
