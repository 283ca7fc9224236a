#pragma once
// A second launch on the same data folder hands its command line to the game already running
// there, instead of starting a second game that would overwrite the first one's progress. The
// running game listens on a Unix socket in the data folder (only its owner may connect) and
// polls it every frame; what arrives is a list of arguments, answered with "ok" once whole.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace app {

class HandOver {
public:
    using Receiver = std::function<void(const std::vector<std::string>& args)>;

    // The running game's side: listens in the folder; call only while holding the folder's lock
    // (a socket left by a game that died is replaced).
    HandOver(const std::filesystem::path& folder, Receiver receiver);
    ~HandOver();
    HandOver(const HandOver&) = delete;
    HandOver& operator=(const HandOver&) = delete;

    bool Listening() const { return _listen >= 0; }
    // Why it does not listen; empty when it does.
    const std::string& Error() const { return _error; }
    // Takes what second launches sent since the last call, without ever waiting.
    void Poll();

    // The second launch's side: delivers the arguments to the game listening in the folder and
    // waits for its answer; false (with the reason) when no game took them.
    static bool Send(const std::filesystem::path& folder, const std::vector<std::string>& args,
                     std::string& error, int timeoutMilliseconds = 3000);
    static std::filesystem::path PathIn(const std::filesystem::path& folder);

private:
    struct Connection {
        int fd;
        std::string received;
        std::chrono::steady_clock::time_point since;
    };
    // True when the connection is finished with (answered, refused or gone).
    bool Read(Connection& connection);

    Receiver _receiver;
    int _listen = -1;
    std::filesystem::path _socketPath;
    std::string _error;
    std::vector<Connection> _connections;
};

}  // namespace app
