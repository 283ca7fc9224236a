/*
 * Shares a link by putting it on the clipboard, and opens a mail by starting an external program
 * that it does not wait for. Mail keeps the process id of each program it starts in _running.
 * Ended ones must be collected or they stay behind as zombies, so Reap runs at the next Mail and
 * in the destructor, leaving alone those still running.
 */
#include "platform/services/DesktopShareSheet.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/services/LinkUrl.h"
#include "platform/services/NotifySend.h"

extern char** environ;

namespace platform {

DesktopShareSheet::DesktopShareSheet(Clipboard& clipboard,
                                     std::optional<std::filesystem::path> opener)
    : _clipboard(clipboard), _opener(std::move(opener)) {}

DesktopShareSheet::~DesktopShareSheet() {
    Reap();
}

std::unique_ptr<DesktopShareSheet> DesktopShareSheet::FromEnvironment(Clipboard& clipboard) {
    const char* path = std::getenv("PATH");
    // Without a PATH there is no opener: sharing still works, and Mail returns false.
    return std::make_unique<DesktopShareSheet>(
        clipboard, path ? NotifySend::FindOnPath(path, "xdg-open") : std::nullopt);
}

bool DesktopShareSheet::Share(const std::string& url, const std::string& subject) {
    if (!_clipboard.SetText(url)) {
        Log::Warning("share: the clipboard did not take the link for \"" + subject + "\"");
        return false;
    }
    return true;
}

std::string DesktopShareSheet::MailtoUrl(const std::string& subject, const std::string& body) {
    return "mailto:?subject=" + LinkUrl::PercentEncode(subject) +
           "&body=" + LinkUrl::PercentEncode(body);
}

bool DesktopShareSheet::Mail(const std::string& subject, const std::string& body) {
    Reap();
    if (!_opener) {
        Log::Warning("share: no xdg-open was found, so no mail can be opened");
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child gets no input from the game's terminal and prints nothing to its standard output;
    // its error output is still inherited.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // argv needs writable characters that live until the spawn call returns, hence the two local
    // strings.
    std::string program = _opener->string();
    std::string address = MailtoUrl(subject, body);
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself and does not report through errno. Success means
    // that the program was started, not that a mail was opened.
    if (rc != 0) {
        Log::Warning("share: cannot start " + program + ": " + std::strerror(rc));
        return false;
    }
    _running.push_back(pid);
    return true;
}

void DesktopShareSheet::Reap() {
    for (size_t i = 0; i < _running.size();) {
        int status = 0;
        // Zero means still running. A collected process and a failed wait both drop the entry, and
        // i then stays put because the next one has moved into its place.
        if (::waitpid(_running[i], &status, WNOHANG) == 0) {
            ++i;
            continue;
        }
        _running.erase(_running.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void DesktopShareSheet::WaitForAll() {
    for (const pid_t pid : _running) {
        int status = 0;
        // A signal can interrupt the wait, so it is repeated; any other error gives up on this
        // process.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    _running.clear();
}

}  // namespace platform
