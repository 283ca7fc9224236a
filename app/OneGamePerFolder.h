#pragma once
// One game per data folder. The first launch takes the folder's lock and listens for second
// launches; a second launch hands its command line to the running game and ends, so two games
// never overwrite each other's progress.
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/InstanceLock.h"

namespace app {

class HandOver;

class OneGamePerFolder {
public:
    // `args` is this launch's command line without the program name; what it says to the
    // player goes to `out`, or to `err` when the hand-over failed.
    OneGamePerFolder(const std::filesystem::path& folder, const std::vector<std::string>& args,
                     std::ostream& out, std::ostream& err);
    ~OneGamePerFolder();
    OneGamePerFolder(const OneGamePerFolder&) = delete;
    OneGamePerFolder& operator=(const OneGamePerFolder&) = delete;

    // Set when another game runs on the folder: this launch ends here with this exit code (0
    // when the running game took the command line).
    std::optional<int> ExitCode() const { return _exitCode; }
    // Takes the command lines second launches handed over; every frame.
    void Poll();
    // What the running game does with a handed-over command line (once it can: the game is
    // built after the lock is taken); before it is set, a command line is only logged.
    using Receiver = std::function<void(const std::vector<std::string>& args)>;
    void SetReceiver(Receiver receiver) { _receiver = std::move(receiver); }

private:
    InstanceLock _lock;
    std::unique_ptr<HandOver> _handOver;
    std::optional<int> _exitCode;
    Receiver _receiver;
};

}  // namespace app
