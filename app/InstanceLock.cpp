#include "app/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace app {

std::filesystem::path InstanceLock::PathIn(const std::filesystem::path& folder) {
    return folder / "hangman.lock";
}

InstanceLock::InstanceLock(const std::filesystem::path& folder) {
    // Close-on-exec: a helper the game starts (notify-send) must not inherit the lock and keep
    // it after the game is gone.
    _fd = ::open(PathIn(folder).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (_fd < 0) {
        _error = std::strerror(errno);
        return;
    }
    int result = 0;
    do {
        result = ::flock(_fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        _state = State::Held;
    } else if (errno == EWOULDBLOCK) {
        _state = State::TakenByAnother;
    } else {
        _error = std::strerror(errno);
    }
    if (_state != State::Held) {
        ::close(_fd);
        _fd = -1;
    }
}

InstanceLock::~InstanceLock() {
    if (_fd >= 0) ::close(_fd);
}

}  // namespace app
