/*
 * Shows desktop notifications by running notify-send as a child process and learns of clicks from
 * what it prints. Show starts a child through Spawn and Run and records it in _children; Poll must
 * be called regularly, since it collects output, reaps ended children and hands them to Finished,
 * which reports a click, retries or logs. Clear stops listening and may start a second program to
 * close a notification, whose process id waits in _closing until Poll reaps it.
 */
#include "platform/services/NotifySend.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "platform/core/Log.h"

extern char** environ;

namespace platform {
namespace {

// A threshold for keeping more output, not an exact cap: a text of 4095 bytes can still take a
// full read of 512 and end at 4607.
constexpr size_t kMaxOutput = 4096;

std::string WithoutControls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up are kept, so UTF-8 text stays whole. Dropping the zero byte matters
        // as well, since it would cut the argument short.
        if ((byte < 0x20 && c != '\n' && c != '\t') || byte == 0x7f) continue;
        out += c;
    }
    return out;
}

// Notification servers may read the body as markup, so these three characters are escaped to show
// as typed.
std::string EscapeMarkup(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Matches whole lines only, so the word inside a longer message does not count.
bool HasLine(const std::string& text, std::string_view line) {
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (std::string_view(text).substr(start, end - start) == line) return true;
        start = end + 1;
    }
    return false;
}

std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

// The leading number of the first line, which a notify-send run with --print-id writes at once.
std::optional<unsigned long> ServerId(const std::string& text) {
    const size_t end = text.find('\n');
    // Without a line break the number may still be incomplete, so there is no id yet. Ten digits
    // are enough for the largest 32-bit value, 4294967295.
    if (end == std::string::npos || end == 0 || end > 10) return std::nullopt;
    unsigned long id = 0;
    for (size_t i = 0; i < end; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        id = id * 10 + static_cast<unsigned long>(text[i] - '0');
    }
    return id;
}

}  // namespace

NotifySend::NotifySend(std::filesystem::path program, std::optional<std::filesystem::path> closer)
    : _program(std::move(program)), _closer(std::move(closer)) {}

// Does not wait for children to end: WNOHANG reaps only those that already have.
NotifySend::~NotifySend() {
    for (auto& child : _children) {
        // A child still waiting for a click has no one to tell any more.
        if (child.waitForClick) ::kill(child.pid, SIGTERM);
        if (child.output >= 0) ::close(child.output);
        int status = 0;
        ::waitpid(child.pid, &status, WNOHANG);
    }
    for (const pid_t pid : _closing) {
        int status = 0;
        ::waitpid(pid, &status, WNOHANG);
    }
}

std::optional<std::filesystem::path> NotifySend::FindOnPath(std::string_view pathVariable,
                                                            std::string_view program) {
    size_t start = 0;
    while (start <= pathVariable.size()) {
        size_t end = pathVariable.find(':', start);
        if (end == std::string_view::npos) end = pathVariable.size();
        const std::filesystem::path folder(pathVariable.substr(start, end - start));
        start = end + 1;
        // An empty or relative entry would depend on the folder the game was started from, so it
        // is skipped.
        if (folder.empty() || !folder.is_absolute()) continue;
        const auto candidate = folder / program;
        std::error_code ec;
        // The file type is checked too, because a folder can pass the X_OK test.
        if (std::filesystem::is_regular_file(candidate, ec) &&
            ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::nullopt;
}

// Gives null when PATH is unset or the program is not found. A missing gdbus is no obstacle: Clear
// then stops the waiting processes without asking the server to close anything.
std::unique_ptr<NotifySend> NotifySend::FromEnvironment() {
    const char* path = std::getenv("PATH");
    if (!path) return nullptr;
    auto program = FindOnPath(path);
    if (!program) return nullptr;
    return std::make_unique<NotifySend>(*program, FindOnPath(path, "gdbus"));
}

std::vector<std::string> NotifySend::Arguments(std::string_view title, std::string_view body,
                                               bool waitForClick) {
    std::vector<std::string> args{"--app-name=Hangman"};
    if (waitForClick) {
        // "default" is the action a click on the notification itself invokes.
        args.push_back("--action=default=Open");
        args.push_back("--wait");
        // The server's id comes first, so that the notification can be closed later.
        args.push_back("--print-id");
    }
    // Ends the options, so a title that begins with "-" is taken as text.
    args.push_back("--");
    std::string summary = WithoutControls(title);
    args.push_back(summary.empty() ? "Hangman" : std::move(summary));
    args.push_back(EscapeMarkup(WithoutControls(body)));
    return args;
}

bool NotifySend::Show(const std::string& id, const std::string& title, const std::string& body) {
    // Finished clears _waitSupported when notify-send rejects an option, so later notifications
    // start without waiting and report no click.
    return Spawn(id, title, body, _waitSupported);
}

// Starts a program without waiting for it; on success the caller has to reap pid. A negative
// output sends both output streams to /dev/null.
bool NotifySend::Run(const std::filesystem::path& program, const std::vector<std::string>& args,
                     int output, pid_t& pid) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (output >= 0) {
        // The duplicates at 1 and 2 do not inherit close-on-exec, so they stay open in the child
        // while the original pipe ends close.
        posix_spawn_file_actions_adddup2(&actions, output, 1);
        posix_spawn_file_actions_adddup2(&actions, output, 2);
    } else {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    std::string path = program.string();
    // argv needs writable strings, hence the copies; they must outlive the posix_spawn call.
    std::vector<std::string> words = args;
    std::vector<char*> argv{path.data()};
    for (auto& a : words)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const int rc = ::posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself, so rc and not errno goes to strerror.
    if (rc != 0) {
        Log::Warning("notifications: cannot start " + path + ": " + std::strerror(rc));
        return false;
    }
    return true;
}

bool NotifySend::Spawn(const std::string& id, const std::string& title, const std::string& body,
                       bool waitForClick) {
    int fds[2];
    // Close-on-exec keeps the pipe ends from leaking into other programs started while this child
    // runs.
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        Log::Warning(std::string("notifications: no pipe for notify-send: ") +
                     std::strerror(errno));
        return false;
    }
    pid_t pid = -1;
    const bool started = Run(_program, Arguments(title, body, waitForClick), fds[1], pid);
    ::close(fds[1]);
    if (!started) {
        ::close(fds[0]);
        return false;
    }
    ::fcntl(fds[0], F_SETFL, ::fcntl(fds[0], F_GETFL) | O_NONBLOCK);
    // The texts are kept with the child because Finished may have to show the same notification
    // again.
    Child child;
    child.pid = pid;
    child.output = fds[0];
    child.id = id;
    child.title = title;
    child.body = body;
    child.waitForClick = waitForClick;
    _children.push_back(std::move(child));
    return true;
}

// Takes whatever the child has written so far. The read end is non-blocking, so this returns at
// once when nothing is there.
void NotifySend::Drain(Child& child) {
    if (child.output < 0) return;
    char buffer[512];
    for (;;) {
        const ssize_t n = ::read(child.output, buffer, sizeof buffer);
        if (n > 0) {
            // Output beyond the threshold is still read and thrown away, so the child does not
            // stall on a full pipe.
            if (child.text.size() < kMaxOutput) child.text.append(buffer, static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        break;  // nothing more for now, or the end
    }
    // Tried again on each call until the first line is complete; "17" gives nothing yet, "17" with
    // its line break gives 17.
    if (!child.serverId && child.waitForClick) child.serverId = ServerId(child.text);
}

void NotifySend::Poll(const std::function<void(const std::string& id)>& opened) {
    for (size_t i = 0; i < _closing.size();) {
        int status = 0;
        // Zero means still running. An ended process, or an error such as no such child, removes
        // the entry, and i then already points at the next one.
        if (::waitpid(_closing[i], &status, WNOHANG) == 0) {
            ++i;
            continue;
        }
        _closing.erase(_closing.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (size_t i = 0; i < _children.size();) {
        Drain(_children[i]);
        int status = 0;
        const pid_t done = ::waitpid(_children[i].pid, &status, WNOHANG);
        if (done == 0) {
            ++i;
            continue;
        }
        // Taken out of the list before Finished runs, because Finished can call Spawn, which
        // appends to _children and could invalidate a reference into it.
        Child child = std::move(_children[i]);
        _children.erase(_children.begin() + static_cast<std::ptrdiff_t>(i));
        // Catches what the child wrote between the first Drain and its exit, which may be the very
        // line that tells of a click.
        Drain(child);
        ::close(child.output);
        child.output = -1;
        Finished(child, done > 0 ? status : -1, opened);
    }
}

void NotifySend::Finished(Child& child, int status,
                          const std::function<void(const std::string&)>& opened) {
    if (status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        // A click makes notify-send print the action name, "default", on its own line after the
        // id. A notification that ends without that line is not reported.
        if (child.listening && child.waitForClick && HasLine(child.text, "default") && opened)
            opened(child.id);
        return;
    }
    if (!child.listening) return;  // we stopped it
    if (child.waitForClick && child.text.find("Unknown option") != std::string::npos) {
        _waitSupported = false;
        Log::Info("notifications: this notify-send cannot wait for clicks; showing without");
        // The retry does not wait for clicks, so it cannot enter this branch again.
        Spawn(child.id, child.title, child.body, false);
        return;
    }
    std::string how = "unknown end";
    if (status >= 0 && WIFEXITED(status)) how = "status " + std::to_string(WEXITSTATUS(status));
    if (status >= 0 && WIFSIGNALED(status)) how = "signal " + std::to_string(WTERMSIG(status));
    Log::Warning("notifications: notify-send failed (" + how + "): " + FirstLine(child.text));
}

std::vector<std::string> NotifySend::CloseArguments(unsigned long serverId) {
    // The "uint32" prefix gives the number the type that CloseNotification expects.
    return {"call",
            "--session",
            "--dest",
            "org.freedesktop.Notifications",
            "--object-path",
            "/org/freedesktop/Notifications",
            "--method",
            "org.freedesktop.Notifications.CloseNotification",
            "uint32 " + std::to_string(serverId)};
}

// Entries stay in _children with listening off, so Poll still reaps them but reports neither a
// click nor a failure. A second call skips them.
void NotifySend::Clear() {
    for (auto& child : _children) {
        if (!child.listening) continue;
        child.listening = false;
        if (!child.waitForClick) continue;
        // The server's id may have arrived since the last Poll.
        Drain(child);
        // Still on show (the program waits for it): the server takes it off the desktop.
        if (child.serverId && _closer) {
            pid_t pid = -1;
            if (Run(*_closer, CloseArguments(*child.serverId), -1, pid)) _closing.push_back(pid);
        }
        ::kill(child.pid, SIGTERM);
    }
}

// Blocks until the started programs have exited; an interrupted wait is repeated, while another
// error ends it. A child that waits for a click can hold this up for as long as its notification
// stays open, unless Clear has stopped it.
void NotifySend::WaitForAll() {
    for (const pid_t pid : _closing) {
        siginfo_t info{};
        while (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) != 0 &&
               errno == EINTR) {
        }
    }
    for (const auto& child : _children) {
        siginfo_t info{};
        // Waits without reaping, so that Poll still sees how it ended.
        while (::waitid(P_PID, static_cast<id_t>(child.pid), &info, WEXITED | WNOWAIT) != 0 &&
               errno == EINTR) {
        }
    }
}

}  // namespace platform
