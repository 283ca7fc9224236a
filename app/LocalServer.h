#pragma once
// The game's own leaderboard server on loopback. When a hangman-server already answers on the
// port, the game uses that one; otherwise it starts the hangman-server found next to its own
// binary, over "<data folder>/server", and ends it when this object goes. A server that cannot
// start costs one log line: the game goes on and its leaderboard says it has no connection.
//
// The server is told the game's process id and ends itself when the game is gone, so a game that
// was killed leaves no server behind.
#include <sys/types.h>

#include <filesystem>

namespace app {

class LocalServer {
public:
    struct Options {
        std::filesystem::path dataFolder;  // the game's; the server keeps its data in "server"
        int port = 47821;
        std::filesystem::path executable;  // empty: hangman-server next to the running game
        double startSeconds = 5.0;         // how long a new server may take to answer
        double graceSeconds = 2.0;         // between SIGTERM and SIGKILL when it ends
        // Whether the constructor waits until the new server answers (up to startSeconds). The
        // game does not: its first frame comes first, and its client retries until the server
        // answers; Poll notices a server that stopped.
        bool waitUntilAnswering = true;
    };

    explicit LocalServer(Options options);
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    // Whether the server answered (only known when the constructor waited for it).
    bool Answering() const { return _answering; }
    bool StartedHere() const { return _pid > 0; }

    // Without waiting: notices a server started here that has stopped, with one log line.
    void Poll();

    // Whether GET /status on 127.0.0.1:port answers that it is a hangman-server.
    static bool Answers(int port, double timeoutSeconds = 0.5);
    // hangman-server in the folder of the running executable.
    static std::filesystem::path NextToGame();

private:
    void Launch();
    void End();

    Options _options;
    pid_t _pid = -1;
    bool _answering = false;
};

}  // namespace app
