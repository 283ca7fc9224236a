#include "app/TerminalGame.h"

#include <csignal>
#include <iostream>
#include <string>
#include <utility>

#include "platform/scene/Engine.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Button.h"
#include "puzzles/KeyboardComponent.h"
#include "puzzles/LetterComponent.h"
#include "puzzles/Level.h"
#include "session/GameController.h"

namespace app {
namespace {

volatile std::sig_atomic_t g_stop = 0;

extern "C" void OnStopSignal(int) {
    g_stop = 1;
}

// Ctrl+C and SIGTERM end the game the ordinary way, so it saves before the process ends: the
// handler only raises a flag, and the interrupted read returns.
void CatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no restart: the blocked read gives up
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

constexpr float kFrame = 1.0f / 60.0f;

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

}  // namespace

TerminalGame::TerminalGame(platform::Engine& engine, std::istream& in, std::ostream& out,
                           std::function<void()> everyTurn)
    : _engine(engine), _in(in), _out(out), _everyTurn(std::move(everyTurn)) {}

void TerminalGame::PrintRound() {
    GameController* game = GameController::Instance();
    WordPuzzles::Level* level = game ? game->CurrentLevel() : nullptr;
    if (!level) {
        _out << "There is no puzzle to play.\n";
        return;
    }
    std::string grid;
    const std::string& found = level->FoundLetters();
    for (const std::string& c : platform::text::SplitCodePoints(level->Puzzle().Puzzle)) {
        bool shown = c == " ";
        for (const std::string& f : platform::text::SplitCodePoints(found)) {
            if (WordPuzzles::Level::CompareStrings(f, c)) shown = true;
        }
        grid +=
            (c == " " ? "  " : (shown ? platform::text::ToUpperSimple(c) : std::string("_")) + " ");
    }
    _out << "\nLevel " << game->_gamesWonNormal + 1 << "   tries " << game->Tries() << "/"
         << game->_maxTries << "\nClue: " << level->Puzzle().Clue << "\n\n    " << grid << "\n";
    if (!level->ErrorLetters().empty()) _out << "\nWrong: " << level->ErrorLetters() << "\n";
    _out << "> " << std::flush;
}

void TerminalGame::TypeLetters(const std::string& line) {
    auto* keyboard = Keyboard(_engine);
    if (!keyboard) return;
    for (const std::string& c : platform::text::SplitCodePoints(line)) {
        if (platform::text::Trim(c).empty()) continue;
        if (GameController::GameState != GameController::GameStates::Game) break;
        if (keyboard->Type(c) == WordPuzzles::KeyboardComponent::TypeResult::NoKey) {
            _out << "(no key " << c << ")\n";
            continue;
        }
        _engine.RunFor(0.1, kFrame);
    }
}

void TerminalGame::RunWhile(const std::function<bool()>& condition, double maxSeconds) {
    for (int i = 0; i < static_cast<int>(maxSeconds * 60) && condition(); ++i)
        _engine.Tick(kFrame);
}

void TerminalGame::FinishRound() {
    GameController* game = GameController::Instance();
    if (!game) return;
    using States = GameController::GameStates;
    if (GameController::GameState == States::Victory) {
        const std::string answer = game->CurrentLevel()->Puzzle().Puzzle;
        const int score = game->Score();
        const int coins = game->Coins();
        // The victory walk and the hand-over to the next round run on the game's clock.
        RunWhile([] { return GameController::GameState == States::Victory; }, 20);
        _out << "\nYou found it: " << answer << "!\n";
        if (GameController::GameState == States::Victory) ChestScreen(score, coins);
    } else if (GameController::GameState == States::Defeat) {
        _out << "\nThe drawing is done. The answer was " << game->CurrentLevel()->Puzzle().Puzzle
             << ".\n";
        // The defeat scene plays out, then a new game, as the defeat screen's choice would.
        _engine.RunFor(3.0, kFrame);
        game->ReviveNewGame();
        RunWhile([] { return GameController::GameState != States::Game; }, 10);
    }
}

void TerminalGame::ChestScreen(int scoreBefore, int coinsBefore) {
    GameController* game = GameController::Instance();
    // The fourth win in a row: the chest screen pays, and opens the chest when it may be opened
    // without an advertisement (there are none in the terminal).
    _out << "Round bonus: +" << game->Score() - scoreBefore << " score, +"
         << game->Coins() - coinsBefore << " coins.\n";
    if (game->ChestsOpened() < game->_startingFreeChests) {
        const int coins = game->Coins();
        game->OnOpenChest();
        _engine.RunFor(3.5, kFrame);
        _out << "You opened a chest: +" << game->Coins() - coins << " coins.\n";
    }
    _out << "Score " << game->Score() << ", coins " << game->Coins() << ".\n";
    game->OnNextLevel();
    RunWhile([] { return GameController::GameState != GameController::GameStates::Game; }, 10);
}

int TerminalGame::Run() {
    CatchStopSignals();
    _out << "HANGMAN - type letters to guess the word; 'quit' to leave.\n";
    // Let start-up prepare the first round.
    _engine.RunFor(2.5, kFrame);
    if (!PressPlay(_engine)) _out << "The game did not start; there is nothing to play.\n";
    _engine.RunFor(1.0, kFrame);
    std::string line;
    while (true) {
        PrintRound();
        if (!std::getline(_in, line) || line == "quit" || g_stop) break;
        TypeLetters(line);
        FinishRound();
        if (_everyTurn) _everyTurn();
    }
    _out << "\nBye!\n";
    _engine.Quit();
    return 0;
}

}  // namespace app
