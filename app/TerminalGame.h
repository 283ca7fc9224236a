#pragma once
// Plays the game in a terminal: prints the clue, the grid and the wrong letters, and types each
// letter the player enters on the on-screen keyboard, exactly as a tap would. The engine runs on
// its own clock, a few frames per letter.
#include <functional>
#include <iosfwd>

namespace platform {
class Engine;
}

namespace app {

class TerminalGame {
public:
    // `everyTurn` runs after each line the player enters (the due notifications).
    TerminalGame(platform::Engine& engine, std::istream& in, std::ostream& out,
                 std::function<void()> everyTurn = {});
    // Plays until the player quits, the input ends or SIGINT or SIGTERM comes; returns the
    // process exit code. The engine's quit calls have run when it returns.
    int Run();

private:
    void PrintRound();
    void TypeLetters(const std::string& line);
    void FinishRound();
    void ChestScreen(int scoreBefore, int coinsBefore);
    // Ticks the engine while the condition holds, for at most maxSeconds of game time.
    void RunWhile(const std::function<bool()>& condition, double maxSeconds);

    platform::Engine& _engine;
    std::istream& _in;
    std::ostream& _out;
    std::function<void()> _everyTurn;
};

}  // namespace app
