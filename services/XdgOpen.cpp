/*
 * Starts one child process per link and remembers its pid until it has been collected. Open first
 * collects finished children without waiting, and the destructor waits for the rest.
 */
#include "services/XdgOpen.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "platform/core/Log.h"

extern char** environ;

namespace ZYR {

XdgOpen::~XdgOpen() {
    // xdg-open hands the link to the handler and ends at once; the wait is short.
    Reap(true);
}

bool XdgOpen::Open(const std::string& url) {
    Reap(false);
    // argv takes non-const char pointers, hence the local copies.
    std::string program = _program;
    std::string link = url;
    char* argv[] = {program.data(), link.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        // A missing program is logged once, other errors each time.
        if (!_missingLogged || error != ENOENT)
            platform::Log::Warning("The link could not be opened: " + _program + " " +
                                   (error == ENOENT ? "is not installed" : std::strerror(error)) +
                                   ".");
        if (error == ENOENT) _missingLogged = true;
        return false;
    }
    _children.push_back(pid);
    return true;
}

void XdgOpen::Reap(bool wait) {
    std::erase_if(_children, [wait](pid_t pid) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, wait ? 0 : WNOHANG);
        // With WNOHANG, waitpid returns 0 for a child still running, which stays listed; a pid it
        // fails on is dropped.
        return done == pid || done < 0;
    });
}

}  // namespace ZYR
