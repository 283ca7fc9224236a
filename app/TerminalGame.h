#pragma once
// Plays the game in a terminal: prints the clue, the grid and the wrong letters, and types each
// letter the player enters on the on-screen keyboard, exactly as a tap would. The engine runs on
// its own clock, a few frames per letter.
#include <iosfwd>

namespace platform {
class Engine;
}

namespace app {

class TerminalGame {
public:
    TerminalGame(platform::Engine& engine, std::istream& in, std::ostream& out);
    // Plays until the player quits or the input ends; returns the process exit code.
    int Run();

private:
    void PrintRound();
    void TypeLetters(const std::string& line);
    void FinishRound();

    platform::Engine& _engine;
    std::istream& _in;
    std::ostream& _out;
};

}  // namespace app
