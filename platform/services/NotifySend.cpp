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

constexpr size_t kMaxOutput = 4096;

std::string WithoutControls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\n' && c != '\t') || byte == 0x7f) continue;
        out += c;
    }
    return out;
}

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

}  // namespace

NotifySend::NotifySend(std::filesystem::path program) : _program(std::move(program)) {}

NotifySend::~NotifySend() {
    for (auto& child : _children) {
        // A child still waiting for a click has no one to tell any more.
        if (child.waitForClick) ::kill(child.pid, SIGTERM);
        if (child.output >= 0) ::close(child.output);
        int status = 0;
        ::waitpid(child.pid, &status, WNOHANG);
    }
}

std::optional<std::filesystem::path> NotifySend::FindOnPath(std::string_view pathVariable) {
    size_t start = 0;
    while (start <= pathVariable.size()) {
        size_t end = pathVariable.find(':', start);
        if (end == std::string_view::npos) end = pathVariable.size();
        const std::filesystem::path folder(pathVariable.substr(start, end - start));
        start = end + 1;
        if (folder.empty() || !folder.is_absolute()) continue;
        const auto candidate = folder / "notify-send";
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec) &&
            ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::nullopt;
}

std::unique_ptr<NotifySend> NotifySend::FromEnvironment() {
    const char* path = std::getenv("PATH");
    if (!path) return nullptr;
    auto program = FindOnPath(path);
    if (!program) return nullptr;
    return std::make_unique<NotifySend>(*program);
}

std::vector<std::string> NotifySend::Arguments(std::string_view title, std::string_view body,
                                               bool waitForClick) {
    std::vector<std::string> args{"--app-name=Hangman"};
    if (waitForClick) {
        // "default" is the action a click on the notification itself invokes.
        args.push_back("--action=default=Open");
        args.push_back("--wait");
    }
    args.push_back("--");
    std::string summary = WithoutControls(title);
    args.push_back(summary.empty() ? "Hangman" : std::move(summary));
    args.push_back(EscapeMarkup(WithoutControls(body)));
    return args;
}

bool NotifySend::Show(const std::string& id, const std::string& title, const std::string& body) {
    return Spawn(id, title, body, _waitSupported);
}

bool NotifySend::Spawn(const std::string& id, const std::string& title, const std::string& body,
                       bool waitForClick) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        Log::Warning(std::string("notifications: no pipe for notify-send: ") +
                     std::strerror(errno));
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);

    std::vector<std::string> args = Arguments(title, body, waitForClick);
    std::string program = _program.string();
    std::vector<char*> argv{program.data()};
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (rc != 0) {
        ::close(fds[0]);
        Log::Warning("notifications: cannot start " + program + ": " + std::strerror(rc));
        return false;
    }
    ::fcntl(fds[0], F_SETFL, ::fcntl(fds[0], F_GETFL) | O_NONBLOCK);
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

void NotifySend::Drain(Child& child) {
    if (child.output < 0) return;
    char buffer[512];
    for (;;) {
        const ssize_t n = ::read(child.output, buffer, sizeof buffer);
        if (n > 0) {
            if (child.text.size() < kMaxOutput) child.text.append(buffer, static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        return;  // nothing more for now, or the end
    }
}

void NotifySend::Poll(const std::function<void(const std::string& id)>& opened) {
    for (size_t i = 0; i < _children.size();) {
        Drain(_children[i]);
        int status = 0;
        const pid_t done = ::waitpid(_children[i].pid, &status, WNOHANG);
        if (done == 0) {
            ++i;
            continue;
        }
        Child child = std::move(_children[i]);
        _children.erase(_children.begin() + static_cast<std::ptrdiff_t>(i));
        Drain(child);
        ::close(child.output);
        child.output = -1;
        Finished(child, done > 0 ? status : -1, opened);
    }
}

void NotifySend::Finished(Child& child, int status,
                          const std::function<void(const std::string&)>& opened) {
    if (status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        if (child.listening && child.waitForClick && HasLine(child.text, "default") && opened)
            opened(child.id);
        return;
    }
    if (!child.listening) return;  // we stopped it
    if (child.waitForClick && child.text.find("Unknown option") != std::string::npos) {
        _waitSupported = false;
        Log::Info("notifications: this notify-send cannot wait for clicks; showing without");
        Spawn(child.id, child.title, child.body, false);
        return;
    }
    std::string how = "unknown end";
    if (status >= 0 && WIFEXITED(status)) how = "status " + std::to_string(WEXITSTATUS(status));
    if (status >= 0 && WIFSIGNALED(status)) how = "signal " + std::to_string(WTERMSIG(status));
    Log::Warning("notifications: notify-send failed (" + how + "): " + FirstLine(child.text));
}

void NotifySend::Clear() {
    for (auto& child : _children) {
        if (!child.listening) continue;
        child.listening = false;
        if (child.waitForClick) ::kill(child.pid, SIGTERM);
    }
}

void NotifySend::WaitForAll() {
    for (const auto& child : _children) {
        siginfo_t info{};
        // Waits without reaping, so that Poll still sees how it ended.
        while (::waitid(P_PID, static_cast<id_t>(child.pid), &info, WEXITED | WNOWAIT) != 0 &&
               errno == EINTR) {
        }
    }
}

}  // namespace platform
