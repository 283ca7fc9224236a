/*
 * Plays the game in a terminal by driving the real engine: typed lines become presses on the
 * scene's own keyboard, and the rules stay with GameController. Nothing moves while a line is
 * awaited, so every action is followed by a run of ticks that lets the game react before its state
 * is read. Run prints the round, takes a line and gives it to Handle, which guesses, finishes a
 * round that was decided and reports score and coins. A stop request is looked at between ticks
 * and steps, so that long scenes can be cut short.
 */
#include "app/TerminalGame.h"

#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "app/StopSignal.h"
#include "app/TextFigure.h"
#include "platform/scene/Engine.h"
#include "platform/services/LocalizationTable.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Button.h"
#include "puzzles/KeyboardComponent.h"
#include "puzzles/Level.h"
#include "scene/LanguageListScreen.h"
#include "session/GameController.h"

namespace app {
namespace {

// A fixed step, not measured time: sixty ticks make one second on the game's clock, however long
// they really take.
constexpr float kFrame = 1.0f / 60.0f;
using States = GameController::GameStates;

// Null when the object or its component is not there; callers then refuse the guess.
WordPuzzles::KeyboardComponent* Keyboard(platform::Engine& engine) {
    auto* o = engine.Find("Main/GameView/Keyboard");
    return o ? o->GetComponent<WordPuzzles::KeyboardComponent>() : nullptr;
}

// The menu's PLAY, pressed as a player would: it also hands the touches to the game view, whose
// keys refuse every tap until then. False when neither layout's button takes the press.
bool PressPlay(platform::Engine& engine) {
    for (const char* path :
         {"Main/Menu/MainView/LayoutA/PlayButton", "Main/Menu/MainView/LayoutB/PlayButton"}) {
        platform::SceneObject* object = engine.Find(path);
        auto* button = object ? object->GetComponent<platform::Button>() : nullptr;
        if (button && button->Click()) return true;
    }
    return false;
}

// Trim empties a code point that is white space, so "ice cream" becomes "icecream".
std::string WithoutSpaces(const std::string& text) {
    std::string out;
    for (const std::string& c : platform::text::SplitCodePoints(text)) {
        if (platform::text::Trim(c).empty()) continue;
        out += c;
    }
    return out;
}

// The whole answer, in any letter case, with or without its accents and its word gaps.
bool IsTheAnswer(const std::string& typed, const std::string& answer) {
    return WordPuzzles::Level::CompareStrings(WithoutSpaces(typed), WithoutSpaces(answer));
}

std::string Spaced(const std::string& letters) {
    std::string out;
    for (const std::string& c : platform::text::SplitCodePoints(letters))
        out += (out.empty() ? "" : " ") + c;
    return out;
}

// A negative number brings its own sign: 15 gives "+15" and -5 gives "-5".
std::string Signed(int n) {
    return (n >= 0 ? "+" : "") + std::to_string(n);
}

}  // namespace

// The returned source keeps a reference to the stream, which must outlive it.
TerminalGame::LineSource TerminalGame::LinesOf(std::istream& in) {
    return [&in]() -> std::optional<std::string> {
        std::string line;
        if (!std::getline(in, line)) return std::nullopt;
        return line;
    };
}

TerminalGame::TerminalGame(platform::Engine& engine, LineSource lines, std::ostream& out,
                           std::function<void()> everyTurn)
    : _engine(engine), _lines(std::move(lines)), _out(out), _everyTurn(std::move(everyTurn)) {
    // The terminal cannot show the language list: a new player here plays the system language
    // (English when the game has no packs for it) and is not asked for one.
    if (auto* list = scene::LanguageListScreen::Instance()) list->askOnFirstLaunch = false;
}

std::string TerminalGame::Text(const char* key, const char* english) const {
    if (!_engine.Services().localization) return english;
    std::string text = _engine.Services().Localization().Get(key);
    // Getting the key itself back is taken as a missing translation, and the English text is used.
    return text == key ? english : text;
}

void TerminalGame::PrintRound() {
    _answers.Update();
    GameController* game = GameController::Instance();
    WordPuzzles::Level* level = game ? game->CurrentLevel() : nullptr;
    if (!level) {
        _out << Text("Game.NoPuzzles", "No puzzles are left to play") << ".\n";
        return;
    }
    std::string grid;
    const std::string& found = level->FoundLetters();
    for (const std::string& c : platform::text::SplitCodePoints(level->Puzzle().Puzzle)) {
        // A gap between words is always shown. With the puzzle "a cat" and only "a" found, the
        // grid reads "A", a wider gap, then "_ A _".
        bool shown = c == " ";
        for (const std::string& f : platform::text::SplitCodePoints(found)) {
            // The same comparison as for a whole answer, so a letter found in one form also
            // uncovers the forms that CompareStrings takes as equal.
            if (WordPuzzles::Level::CompareStrings(f, c)) shown = true;
        }
        grid +=
            (c == " " ? "  " : (shown ? platform::text::ToUpperSimple(c) : std::string("_")) + " ");
    }
    _out << "\n"
         << Text("Game.Level", "Level") << " " << game->GamesWonNormal() + 1 << "   "
         << Text("Game.Tries", "Tries") << " " << game->Tries() << "/"
         << game->GetTunables()._maxTries << "   " << Text("Terminal.Score", "Score") << " "
         << game->Score() << "   " << Text("Terminal.Coins", "Coins") << " " << game->Coins()
         << "\n"
         << Text("Game.Clue", "Clue") << ": " << level->Puzzle().Clue << "\n\n"
         << TextFigure::Draw(game->Tries()) << "\n    " << grid << "\n";
    if (!level->ErrorLetters().empty())
        _out << "\n"
             << Text("Terminal.Wrong", "Wrong") << ": " << Spaced(level->ErrorLetters()) << "\n";
    // The prompt has no line end, so without the flush it might not be seen before the wait for
    // input.
    _out << "> " << std::flush;
}

void TerminalGame::PrintHelp() {
    _out << Text("Terminal.Help",
                 "Type one letter and press Enter to try it; a letter that is not in the answer "
                 "adds a part to the drawing.\nType the whole answer to solve the round at once.\n"
                 "'help' shows this text; 'quit' saves and leaves.")
         << "\n";
}

TerminalGame::Line TerminalGame::Handle(const std::string& typed) {
    // Nfc joins a letter and a combining accent into one character, so an "e" followed by an
    // accent mark counts as a single letter below and not as a word.
    const std::string line = platform::text::Nfc(platform::text::Trim(typed));
    if (line.empty()) return Line::Play;
    const std::string command = platform::text::ToLower(line);
    // Commands are compared before guesses, in any letter case, so these two words never reach
    // SolveWith.
    if (command == "quit") return Line::Quit;
    if (command == "help") {
        PrintHelp();
        return Line::Play;
    }
    if (platform::text::Length(line) == 1) {
        TypeLetter(line);
    } else {
        SolveWith(line);
    }
    // The order counts: FinishRound announces what a finished round paid under its own headings,
    // AnnounceChanges then reports only what is left, and the totals come last.
    FinishRound();
    AnnounceChanges(Text("Terminal.Earned", "Earned"));
    AnnounceTotals();
    return Line::Play;
}

void TerminalGame::TypeLetter(const std::string& letter) {
    auto* keyboard = Keyboard(_engine);
    using Result = WordPuzzles::KeyboardComponent::TypeResult;
    // The keyboard is asked only while a round is being played; in any other state the letter is
    // refused without touching the scene.
    const Result result = keyboard && GameController::GameState == States::Game
                              ? keyboard->Type(letter)
                              : Result::Refused;
    const std::string shown = platform::text::ToUpperSimple(letter);
    switch (result) {
        case Result::Typed:
            // Six ticks, so that the game can act on the letter before FinishRound reads the
            // state.
            RunFor(0.1);
            break;
        case Result::NoKey:
            _out << Text("Terminal.NoKey", "There is no key for") << " " << shown << ".\n";
            break;
        case Result::AlreadyTyped:
            _out << Text("Terminal.AlreadyTried", "You already tried") << " " << shown << ".\n";
            break;
        case Result::Refused:
            _out << Text("Terminal.NotNow", "The keyboard takes no letters right now.") << "\n";
            break;
    }
}

void TerminalGame::SolveWith(const std::string& word) {
    GameController* game = GameController::Instance();
    WordPuzzles::Level* level = game ? game->CurrentLevel() : nullptr;
    auto* keyboard = Keyboard(_engine);
    // A wrong word ends here before any key is pressed, so it costs no try.
    if (!level || !keyboard || GameController::GameState != States::Game ||
        !IsTheAnswer(word, level->Puzzle().Puzzle)) {
        _out << Text("Terminal.OneLetter",
                     "One letter at a time, or the whole answer ('help' for help).")
             << "\n";
        return;
    }
    // The whole answer types its letters, as a player finding them one by one would; the last
    // one ends the round.
    const std::string answer = level->Puzzle().Puzzle;
    // The state is read again before each letter because an earlier one may have ended the round.
    // Only a letter that was really typed spends ticks; a repeated letter or a gap that gives
    // another result is passed over.
    for (const std::string& c : platform::text::SplitCodePoints(answer)) {
        if (GameController::GameState != States::Game || StopSignal::Requested()) break;
        if (keyboard->Type(c) == WordPuzzles::KeyboardComponent::TypeResult::Typed) RunFor(0.1);
    }
}

// The limit is in game time: 20 seconds are at most 1200 ticks. The condition is tested before
// each tick, so nothing runs when it is false from the start. The caller is not told whether the
// condition, the limit or a stop ended the run and has to look at the state itself.
void TerminalGame::RunWhile(const std::function<bool()>& condition, double maxSeconds) {
    for (int i = 0; i < static_cast<int>(maxSeconds * 60) && condition(); ++i) {
        if (StopSignal::Requested()) return;
        _engine.Tick(kFrame);
    }
}

void TerminalGame::RunFor(double seconds) {
    RunWhile([] { return true; }, seconds);
}

// Does nothing while the round is still open, so Handle can call it after every guess.
void TerminalGame::FinishRound() {
    GameController* game = GameController::Instance();
    if (!game || StopSignal::Requested()) return;
    if (GameController::GameState == States::Victory) {
        // Copied before the run below, during which the next round may replace the current level.
        const std::string answer = game->CurrentLevel()->Puzzle().Puzzle;
        // The victory walk and the hand-over to the next round run on the game's clock.
        RunWhile([] { return GameController::GameState == States::Victory; }, 20);
        if (StopSignal::Requested()) return;  // stopped during the walk: the quit comes first
        _out << "\n" << Text("Terminal.Found", "You found it:") << " " << answer << "!\n";
        // Still in Victory after the run means that the game did not move on by itself and waits
        // for the choice that ChestScreen makes.
        if (GameController::GameState == States::Victory && !StopSignal::Requested()) ChestScreen();
    } else if (GameController::GameState == States::Defeat) {
        // The last miss completes the figure.
        _out << "\n"
             << TextFigure::Draw(TextFigure::kParts) << "\n"
             << Text("Terminal.Lost", "The drawing is done. The answer was") << " "
             << game->CurrentLevel()->Puzzle().Puzzle << ".\n";
        // The defeat scene plays out, then a new game, as the defeat screen's choice would.
        RunFor(3.0);
        if (StopSignal::Requested()) return;
        // Asked for only after the defeat scene has run. The ticks that follow, at most 600, bring
        // the state back to Game so that the next PrintRound shows the new round.
        game->ReviveNewGame();
        RunWhile([] { return GameController::GameState != States::Game; }, 10);
    }
}

void TerminalGame::ChestScreen() {
    GameController* game = GameController::Instance();
    // The fourth win in a row: the chest screen pays, and opens the chest when it may be opened
    // without an advertisement (there are none in the terminal).
    AnnounceChanges(Text("Terminal.RoundBonus", "Round bonus"));
    // With _startingFreeChests at 3, a player who has opened 2 gets this one opened, and one who
    // has opened 3 goes straight to the next level.
    if (game->ChestsOpened() < game->GetTunables()._startingFreeChests) {
        game->OnOpenChest();
        // The chest gets 210 ticks before the amounts are compared, so what it pays in that time
        // is announced under its own heading.
        RunFor(3.5);
        AnnounceChanges(Text("Terminal.Chest", "You opened a chest"));
    }
    if (StopSignal::Requested()) return;
    game->OnNextLevel();
    RunWhile([] { return GameController::GameState != States::Game; }, 10);
}

// Reports the difference from the last announcement: a score going from 40 to 55 with the coins
// unchanged prints "+15 score". Each call moves the remembered values on, so no amount is
// announced twice.
void TerminalGame::AnnounceChanges(const std::string& what) {
    GameController* game = GameController::Instance();
    if (!game) return;
    std::vector<std::string> parts;
    if (game->Score() != _announcedScore)
        parts.push_back(Signed(game->Score() - _announcedScore) + " " +
                        Text("Terminal.ScoreWord", "score"));
    if (game->Coins() != _announcedCoins)
        parts.push_back(Signed(game->Coins() - _announcedCoins) + " " +
                        Text("Terminal.CoinsWord", "coins"));
    _announcedScore = game->Score();
    _announcedCoins = game->Coins();
    if (parts.empty()) return;
    _out << what << ": " << parts[0] << (parts.size() > 1 ? ", " + parts[1] : "") << ".\n";
}

void TerminalGame::AnnounceTotals() {
    GameController* game = GameController::Instance();
    // Compares with a pair of its own, because AnnounceChanges has already moved the announced
    // values on by now. A change in either number prints both.
    if (!game || (game->Score() == _shownScore && game->Coins() == _shownCoins)) return;
    _shownScore = game->Score();
    _shownCoins = game->Coins();
    _out << Text("Terminal.Score", "Score") << " " << _shownScore << ", "
         << Text("Terminal.CoinsWord", "coins") << " " << _shownCoins << ".\n";
}

int TerminalGame::Run() {
    _out << Text("Terminal.Intro",
                 "HANGMAN - type a letter and press Enter to guess; 'help' for help, 'quit' to "
                 "leave.")
         << "\n";
    // Let start-up prepare the first round.
    RunFor(2.5);
    // Play can be pressed only after the ticks above have set up the menu, and the second after it
    // lets the game view come up before the first round is printed.
    if (!StopSignal::Requested() && !PressPlay(_engine))
        _out << "The game did not start; there is nothing to play.\n";
    RunFor(1.0);
    if (GameController* game = GameController::Instance()) {
        // Starting from the present values keeps a score or coins the player already had from
        // being announced as earned.
        _shownScore = _announcedScore = game->Score();
        _shownCoins = _announcedCoins = game->Coins();
    }
    while (!StopSignal::Requested()) {
        PrintRound();
        const std::optional<std::string> line = _lines();
        // The end of the input leaves the loop just as "quit" does, and neither runs the turn's
        // extra call.
        if (!line || Handle(*line) == Line::Quit) break;
        if (_everyTurn) _everyTurn();
    }
    _out << "\n" << Text("Terminal.Bye", "Bye!") << "\n";
    // Each way out of the loop comes through here, a stop request included, so the engine's quit
    // calls run in every case.
    _engine.Quit();
    return 0;
}

}  // namespace app
