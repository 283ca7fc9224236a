#pragma once
// The real hangman binary as a child process for the tests: its standard input is a pipe the
// test writes to, its standard output and error are read back together, and it can be signalled
// and waited for. Waits have generous limits that only keep a hung child from hanging the suite.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace app_testing {

class ChildProcess {
public:
    // `env` holds NAME=VALUE entries added to (or, with an empty value after "=", replacing)
    // this process's environment; `unset` names variables the child must not have.
    ChildProcess(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
                 const std::vector<std::string>& unset = {}) {
        int in[2], out[2];
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
        std::vector<std::string> environment;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            const std::string name = entry.substr(0, entry.find('='));
            bool drop = false;
            for (const std::string& u : unset)
                drop = drop || u == name;
            for (const std::string& n : env)
                drop = drop || n.substr(0, n.find('=')) == name;
            if (!drop) environment.push_back(entry);
        }
        environment.insert(environment.end(), env.begin(), env.end());
        std::vector<char*> argv, envp;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        for (const std::string& e : environment)
            envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        if (posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
            _pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        _in = in[1];
        _out = out[0];
    }
    ~ChildProcess() {
        if (_pid > 0 && !_status) {
            ::kill(_pid, SIGKILL);
            ::waitpid(_pid, nullptr, 0);
        }
        CloseInput();
        if (_out >= 0) ::close(_out);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return _pid > 0; }
    void Write(const std::string& text) {
        if (_in >= 0 && ::write(_in, text.data(), text.size()) < 0) CloseInput();
    }
    void CloseInput() {
        if (_in >= 0) ::close(_in);
        _in = -1;
    }
    void Signal(int signal) { ::kill(_pid, signal); }

    // Reads output until it holds `text` (after what was already read) or `seconds` pass.
    bool WaitFor(const std::string& text, double seconds = 30) {
        const auto deadline = Deadline(seconds);
        while (_output.find(text, _seen) == std::string::npos) {
            if (!ReadSome(deadline)) return false;
        }
        _seen = _output.find(text, _seen) + text.size();
        return true;
    }
    // The exit code, or nullopt when the child did not exit normally within `seconds`.
    std::optional<int> Wait(double seconds = 30) {
        const auto deadline = Deadline(seconds);
        while (!_status) {
            int status = 0;
            if (::waitpid(_pid, &status, WNOHANG) == _pid) {
                _status = status;
                break;
            }
            if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
            ReadSome(std::chrono::steady_clock::now() + std::chrono::milliseconds(20));
        }
        while (ReadSome(std::chrono::steady_clock::now() + std::chrono::milliseconds(200))) {
        }
        if (!WIFEXITED(*_status)) return std::nullopt;
        return WEXITSTATUS(*_status);
    }
    const std::string& Output() const { return _output; }

private:
    static std::chrono::steady_clock::time_point Deadline(double seconds) {
        return std::chrono::steady_clock::now() +
               std::chrono::milliseconds(static_cast<long>(seconds * 1000));
    }
    // False at the end of the output or the deadline.
    bool ReadSome(std::chrono::steady_clock::time_point deadline) {
        if (_out < 0) return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        pollfd ready{_out, POLLIN, 0};
        if (left <= 0 || ::poll(&ready, 1, static_cast<int>(left)) <= 0) return false;
        char chunk[4096];
        const ssize_t n = ::read(_out, chunk, sizeof chunk);
        if (n <= 0) return false;
        _output.append(chunk, static_cast<size_t>(n));
        return true;
    }

    pid_t _pid = -1;
    int _in = -1;
    int _out = -1;
    std::optional<int> _status;
    std::string _output;
    size_t _seen = 0;
};

}  // namespace app_testing
