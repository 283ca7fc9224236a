/*
 * Finds or starts the leaderboard server for the game and ends it again. The constructor first
 * asks the port; a server that answers is used as it is, and only otherwise does Launch spawn a
 * child. _pid is the shared state behind everything else: above zero it names a child that is ours
 * to watch, signal and reap, and -1 means there is none. Poll and End both rely on this, and every
 * path that sees the child gone puts _pid back to -1.
 */
#include "app/LocalServer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

extern char** environ;

namespace app {
namespace {
constexpr const char* kTag = "local server: ";

using Clock = std::chrono::steady_clock;
// The steady clock keeps a deadline right when the system time is changed. Fractions of a
// millisecond are dropped: 0.2 seconds become 200 ms.
Clock::time_point After(double seconds) {
    return Clock::now() + std::chrono::milliseconds(static_cast<long>(seconds * 1000));
}

// True once the child has exited (and is reaped).
bool Exited(pid_t pid) {
    int status = 0;
    // With WNOHANG the call returns 0 while the child still runs. Once it has returned the pid,
    // the child is reaped and the system may reuse the number, so callers must forget _pid after a
    // true result.
    return ::waitpid(pid, &status, WNOHANG) == pid;
}
}  // namespace

LocalServer::LocalServer(Options options) : _options(std::move(options)) {
    if (Answers(_options.port)) {
        platform::Log::Info(std::string(kTag) + "using the hangman-server already on port " +
                            std::to_string(_options.port));
        // _pid stays -1 here, so the destructor leaves a server that we did not start running.
        _answering = true;
        return;
    }
    Launch();
}

LocalServer::~LocalServer() {
    End();
}

bool LocalServer::Answers(int port, double timeoutSeconds) {
    httplib::Client client("127.0.0.1", port);
    // Split into whole seconds and the rest: 0.5 gives 0 s and 500000 us, 1.5 gives 1 s and 500000
    // us. The limit holds for connecting, reading and writing separately, so a call can take
    // longer than timeoutSeconds in all.
    const auto usec = static_cast<time_t>(timeoutSeconds * 1e6);
    client.set_connection_timeout(usec / 1000000, usec % 1000000);
    client.set_read_timeout(usec / 1000000, usec % 1000000);
    client.set_write_timeout(usec / 1000000, usec % 1000000);
    const auto answer = client.Get("/status");
    if (!answer || answer->status != 200) return false;
    // The false turns parse exceptions off: a body that is not JSON gives a discarded value, which
    // fails the is_object test below. That test must come first, because value() throws on
    // anything but an object.
    const auto body = nlohmann::json::parse(answer->body, nullptr, false);
    return body.is_object() && body.value("service", "") == "hangman-server";
}

std::filesystem::path LocalServer::NextToGame() {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    // An empty path tells Launch that there is no server to start.
    return error ? std::filesystem::path() : self.parent_path() / "hangman-server";
}

void LocalServer::Launch() {
    const std::filesystem::path executable =
        _options.executable.empty() ? NextToGame() : _options.executable;
    if (executable.empty() || ::access(executable.c_str(), X_OK) != 0) {
        platform::Log::Warning(std::string(kTag) + "no hangman-server at " + executable.string() +
                               "; the leaderboard stays offline");
        return;
    }
    std::error_code error;
    std::filesystem::create_directories(_options.dataFolder, error);
    const std::string dataDir = (_options.dataFolder / "server").string();
    const std::string logFile = (_options.dataFolder / "server.log").string();
    const std::vector<std::string> args = {executable.string(),
                                           "--data-dir",
                                           dataDir,
                                           "--port",
                                           std::to_string(_options.port),
                                           "--parent-pid",
                                           std::to_string(::getpid())};
    std::vector<char*> argv;
    // argv only points into the strings of args, so args must stay alive and unchanged until
    // posix_spawn has returned.
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    // Its output goes to a log file of its own, so the game's terminal stays the game's.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logFile.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0600);
    // The actions run in the order they were added, so stdout is already the log file when stderr
    // is made a copy of it.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    // The game's blocked signals would otherwise be the server's too.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    // Without this flag the mask set above would be ignored.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    const int failed = posix_spawn(&_pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself. _pid cannot be relied on after a failure, hence
    // the reset.
    if (failed != 0) {
        _pid = -1;
        platform::Log::Warning(std::string(kTag) + "cannot start " + executable.string() +
                               "; the leaderboard stays offline");
        return;
    }
    // StartedHere() is true from here on, while Answering() stays false because nobody asked the
    // server.
    if (!_options.waitUntilAnswering) {
        platform::Log::Info(std::string(kTag) + "starting hangman-server on port " +
                            std::to_string(_options.port) + " (its log: " + logFile + ")");
        return;
    }
    const auto deadline = After(_options.startSeconds);
    while (Clock::now() < deadline) {
        if (Answers(_options.port, 0.2)) {
            platform::Log::Info(std::string(kTag) + "started hangman-server on port " +
                                std::to_string(_options.port));
            _answering = true;
            return;
        }
        // A child that exits early ends the wait at once instead of using up startSeconds.
        if (Exited(_pid)) {
            _pid = -1;
            platform::Log::Warning(std::string(kTag) + "hangman-server stopped at once (see " +
                                   logFile + "); the leaderboard stays offline");
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    platform::Log::Warning(std::string(kTag) + "hangman-server did not answer on port " +
                           std::to_string(_options.port) + "; the leaderboard stays offline");
    End();
}

void LocalServer::Poll() {
    // The order of the tests matters: waitpid with -1 would reap any child of the game. With a
    // server that was not started here, Poll does nothing.
    if (_pid <= 0 || !Exited(_pid)) return;
    _pid = -1;
    _answering = false;
    platform::Log::Warning(std::string(kTag) + "hangman-server stopped (see " +
                           (_options.dataFolder / "server.log").string() +
                           "); the leaderboard stays offline");
}

void LocalServer::End() {
    // This guard must stay ahead of the signals, since kill with -1 reaches every process the game
    // may signal. It also makes a second End harmless.
    if (_pid <= 0) return;
    ::kill(_pid, SIGTERM);
    const auto deadline = After(_options.graceSeconds);
    while (!Exited(_pid)) {
        // With graceSeconds at 2.0 the child has two seconds after SIGTERM, looked at every 10 ms.
        // SIGKILL cannot be caught, so the blocking wait that follows just collects the child and
        // leaves no zombie.
        if (Clock::now() >= deadline) {
            ::kill(_pid, SIGKILL);
            ::waitpid(_pid, nullptr, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    _pid = -1;
    _answering = false;
}

}  // namespace app
