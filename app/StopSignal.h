#pragma once
// Ctrl+C and SIGTERM in the terminal: the handler only raises a flag, which the game's loops read
// between frames and while they wait for a line, so a stop is honoured at once and still ends
// the game the ordinary way (its quit calls save).
namespace app {

class StopSignal {
public:
    // Installs the handlers for SIGINT and SIGTERM, without restarting interrupted calls.
    static void Catch();
    static bool Requested();
};

}  // namespace app
