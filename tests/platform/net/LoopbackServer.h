#pragma once
// Servers for the HTTP client's tests, on a free loopback port, each on its own thread (the
// client under test stays on the test's thread and is polled):
// - LoopbackServer: cpp-httplib, with handlers the test sets, and a gate that holds chosen
//   answers until the test opens it;
// - RawServer: a bare socket that answers every connection with the bytes the test gives and
//   then closes it, or resets it, for the faults a proper server does not make.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace platform::net::testing {

class Gate {
public:
    // Waits until opened (or a few seconds, so a failed test cannot hang the server).
    void Wait() {
        std::unique_lock lock(_mutex);
        ++_waiting;
        _changed.notify_all();
        _changed.wait_for(lock, std::chrono::seconds(10), [this] { return _open; });
        --_waiting;
    }
    void Open() {
        std::lock_guard lock(_mutex);
        _open = true;
        _changed.notify_all();
    }
    int Waiting() {
        std::lock_guard lock(_mutex);
        return _waiting;
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    int _waiting = 0;
    bool _open = false;
};

template <typename ServerType = httplib::Server>
class BasicLoopbackServer {
public:
    template <typename... Args>
    explicit BasicLoopbackServer(Args&&... args) : server(std::forward<Args>(args)...) {}
    ~BasicLoopbackServer() { Stop(); }

    // Binds a free port and serves; call after the handlers are set.
    void Start() {
        port = server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void Stop() {
        gate.Open();
        server.stop();
        if (_thread.joinable()) _thread.join();
    }
    std::string Url(const std::string& path, const char* scheme = "http") const {
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(port) + path;
    }

    ServerType server;
    Gate gate;
    int port = 0;

private:
    std::thread _thread;
};

using LoopbackServer = BasicLoopbackServer<>;

class RawServer {
public:
    // `answer` is written after the request's headers are read; with `reset` the connection is
    // then reset instead of closed.
    RawServer(std::string answer, bool reset) : _answer(std::move(answer)), _reset(reset) {
        _socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        ::bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(_socket, 8);
        socklen_t length = sizeof address;
        ::getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        _thread = std::thread([this] { Serve(); });
    }
    ~RawServer() {
        _stopping = true;
        ::shutdown(_socket, SHUT_RDWR);
        ::close(_socket);
        _thread.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    int port = 0;

private:
    void Serve() {
        while (!_stopping) {
            const int client = ::accept(_socket, nullptr, nullptr);
            if (client < 0) return;
            std::string request;
            char buffer[4096];
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = ::read(client, buffer, sizeof buffer);
                if (n <= 0) break;
                request.append(buffer, static_cast<size_t>(n));
            }
            if (!_answer.empty()) (void)!::write(client, _answer.data(), _answer.size());
            if (_reset) {
                linger abort{1, 0};  // close at once with a reset, not an orderly end
                ::setsockopt(client, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
            }
            ::close(client);
        }
    }

    std::string _answer;
    bool _reset;
    int _socket = -1;
    std::atomic<bool> _stopping{false};
    std::thread _thread;
};

}  // namespace platform::net::testing
