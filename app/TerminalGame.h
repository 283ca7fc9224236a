#pragma once
// Plays the game in a terminal: prints the level, the tries, score and coins, the clue, the
// drawing as text, the grid and the wrong letters, and types each letter the player enters on
// the on-screen keyboard, exactly as a tap would. A line is one letter, a command ("help",
// "quit" in any letter case) or the whole answer, which solves the round; any other word is
// refused with a hint. The engine runs on its own clock, a few frames per letter. The texts come
// from the interface language's table where it has them.
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "app/AnswerFile.h"

namespace platform {
class Engine;
}

namespace app {

class TerminalGame {
public:
    // The next line the player typed; nullopt when the input ended or a stop was asked for.
    using LineSource = std::function<std::optional<std::string>()>;
    static LineSource LinesOf(std::istream& in);

    // `everyTurn` runs after each line the player enters (the due notifications). Made before
    // the main scene's first frame: a new player is not asked for the language here.
    TerminalGame(platform::Engine& engine, LineSource lines, std::ostream& out,
                 std::function<void()> everyTurn = {});
    // For automated tests: each round's answer is written to the file.
    void WriteAnswersTo(std::string path) { _answers = AnswerFile(std::move(path)); }
    // Plays until the player quits, the input ends or SIGINT or SIGTERM comes; returns the
    // process exit code. The engine's quit calls have run when it returns.
    int Run();

private:
    enum class Line { Play, Quit };
    Line Handle(const std::string& line);
    void PrintRound();
    void PrintHelp();
    void TypeLetter(const std::string& letter);
    void SolveWith(const std::string& word);
    void FinishRound();
    void ChestScreen();
    // Prints what score and coins gained (or lost) since the last announcement, after `what`.
    void AnnounceChanges(const std::string& what);
    void AnnounceTotals();
    // Ticks the engine while the condition holds, for at most maxSeconds of game time, and
    // never past a stop.
    void RunWhile(const std::function<bool()>& condition, double maxSeconds);
    void RunFor(double seconds);
    // The interface table's text for the key, or the English one when the table lacks it.
    std::string Text(const char* key, const char* english) const;

    platform::Engine& _engine;
    LineSource _lines;
    std::ostream& _out;
    std::function<void()> _everyTurn;
    AnswerFile _answers{""};
    // What the last announcement of changes and the last totals line told the player.
    int _announcedScore = 0;
    int _announcedCoins = 0;
    int _shownScore = 0;
    int _shownCoins = 0;
};

}  // namespace app
