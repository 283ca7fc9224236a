#pragma once
// One game per data folder: an exclusive lock on <data>/hangman.lock, held while the game runs.
// The kernel lets it go when the process ends in any way (a crash, a kill), so a stale lock file
// never keeps the game from starting.
#include <filesystem>
#include <string>

namespace app {

class InstanceLock {
public:
    enum class State { Held, TakenByAnother, Unavailable };

    explicit InstanceLock(const std::filesystem::path& folder);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    State GetState() const { return _state; }
    // Why the lock could not be taken at all (a read-only folder, say); empty otherwise.
    const std::string& Error() const { return _error; }
    static std::filesystem::path PathIn(const std::filesystem::path& folder);

private:
    int _fd = -1;
    State _state = State::Unavailable;
    std::string _error;
};

}  // namespace app
