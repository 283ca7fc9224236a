/*
 * Carries a command line from a second process to the running one over a Unix stream socket. Send
 * connects, writes the arguments with a NUL after each, closes its writing side and waits for
 * "ok". On the other side the constructor listens, Poll accepts connections without blocking, and
 * Read gathers bytes until the end of the stream before it splits them, answers and calls the
 * receiver. An unfinished message stays in its Connection between calls of Poll.
 */
#include "app/HandOver.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/core/Log.h"

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr size_t kMaxMessage = 64 * 1024;
constexpr size_t kMaxConnections = 8;
// Counted from the accept; arriving bytes do not renew it.
constexpr auto kConnectionTimeout = std::chrono::seconds(5);

std::string Errno() {
    return std::strerror(errno);
}

// The socket's address. A folder path too long for a socket address is reached through the
// process's own handle on the folder instead; `folderFd` is then open until the caller closes it.
std::optional<sockaddr_un> Address(const fs::path& socket, int& folderFd, std::string& error) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string path = socket.string();
    folderFd = -1;
    // The path and its closing NUL must both fit in sun_path, hence >= and not >. The detour is
    // short whatever the folder: with handle 5 it is "/proc/self/fd/5/hangman.socket", 30
    // characters.
    if (path.size() >= sizeof address.sun_path) {
        folderFd = ::open(socket.parent_path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (folderFd < 0) {
            error = "cannot open " + socket.parent_path().string() + ": " + Errno();
            return std::nullopt;
        }
        path = "/proc/self/fd/" + std::to_string(folderFd) + "/" + socket.filename().string();
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

void CloseIfOpen(int fd) {
    if (fd >= 0) ::close(fd);
}

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        // send may take just part of the text, so done moves on by what it took. MSG_NOSIGNAL
        // turns a closed peer into an error return instead of a SIGPIPE that could end the
        // process.
        const ssize_t n = ::send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

fs::path HandOver::PathIn(const fs::path& folder) {
    return folder / "hangman.socket";
}

HandOver::HandOver(const fs::path& folder, Receiver receiver) : _receiver(std::move(receiver)) {
    const fs::path path = PathIn(folder);
    struct stat old {};
    // lstat does not follow a link, so a link at this name counts as not a socket and is left
    // alone.
    if (::lstat(path.c_str(), &old) == 0) {
        if (!S_ISSOCK(old.st_mode)) {
            _error = path.string() + " is in the way (not a socket)";
            return;
        }
        ::unlink(path.c_str());  // left by a game that ended without removing it
    }
    int folderFd = -1;
    const auto address = Address(path, folderFd, _error);
    if (!address) return;
    _listen = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    // The mask belongs to the whole process, so it is put back right after the bind; 0177 leaves
    // the new socket with mode 0600.
    const mode_t mask = ::umask(0177);  // the socket is the player's alone
    const bool bound =
        _listen >= 0 &&
        ::bind(_listen, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0 &&
        ::listen(_listen, 8) == 0;
    ::umask(mask);
    if (!bound) {
        _error = "cannot listen on " + path.string() + ": " + Errno();
        CloseIfOpen(_listen);
        _listen = -1;
    }
    CloseIfOpen(folderFd);
    // The real path, since the address may go through a handle that is closed by now.
    _socketPath = path;
}

HandOver::~HandOver() {
    for (Connection& c : _connections)
        ::close(c.fd);
    if (_listen >= 0) {
        ::close(_listen);
        ::unlink(_socketPath.c_str());
    }
}

void HandOver::Poll() {
    if (_listen < 0) return;
    while (_connections.size() < kMaxConnections) {
        const int fd = ::accept4(_listen, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) break;
        _connections.push_back({fd, {}, std::chrono::steady_clock::now()});
    }
    // i moves on only when the connection stays, because erase shifts the next one into its place.
    // The receiver runs inside Read, so it must not call Poll or destroy this object.
    for (size_t i = 0; i < _connections.size();) {
        if (Read(_connections[i])) {
            ::close(_connections[i].fd);
            _connections.erase(_connections.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

bool HandOver::Read(Connection& c) {
    char chunk[4096];
    while (true) {
        const ssize_t n = ::recv(c.fd, chunk, sizeof chunk, 0);
        if (n > 0) {
            c.received.append(chunk, static_cast<size_t>(n));
            if (c.received.size() > kMaxMessage) {
                platform::Log::Warning("hand-over: a second launch sent too much; ignored");
                return true;
            }
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // Not whole yet; a sender that never finishes is dropped.
            return std::chrono::steady_clock::now() - c.since > kConnectionTimeout;
        }
        if (n < 0) return true;
        break;  // the end: the sender has said everything
    }
    // Each argument ends with a NUL byte.
    std::vector<std::string> args;
    // For "--help", NUL, "-h", NUL the ends are 6 and 9, and start finishes at 10, the size. No
    // bytes at all give an empty list, which is a valid message.
    size_t start = 0;
    for (size_t end; (end = c.received.find('\0', start)) != std::string::npos; start = end + 1)
        args.push_back(c.received.substr(start, end - start));
    if (start != c.received.size()) {
        platform::Log::Warning("hand-over: a second launch sent a broken command line; ignored");
        return true;
    }
    // Answered before the receiver runs, so its work does not use up the sender's waiting time. A
    // failed answer is ignored and the arguments are still delivered.
    WriteAll(c.fd, "ok\n");
    if (_receiver) _receiver(args);
    return true;
}

bool HandOver::Send(const fs::path& folder, const std::vector<std::string>& args,
                    std::string& error, int timeoutMilliseconds) {
    int folderFd = -1;
    const auto address = Address(PathIn(folder), folderFd, error);
    if (!address) return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    bool ok = fd >= 0 &&
              ::connect(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0;
    if (!ok) error = "cannot connect to " + PathIn(folder).string() + ": " + Errno();
    CloseIfOpen(folderFd);
    std::string message;
    for (const std::string& a : args)
        message += a + '\0';
    // Closing the writing side gives Read the end of the stream it waits for, while the other
    // direction stays open for the answer.
    if (ok && (!WriteAll(fd, message) || ::shutdown(fd, SHUT_WR) != 0)) {
        error = "cannot send the command line: " + Errno();
        ok = false;
    }
    if (ok) {
        // The answer, within the time; a game that is stuck or gone says nothing.
        std::string answer;
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
        while (answer.find('\n') == std::string::npos) {
            // Worked out anew each round, so an interrupted poll or half an answer does not extend
            // the deadline. Once nothing is left, n is 0, got becomes -1 and the loop ends.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  deadline - std::chrono::steady_clock::now())
                                  .count();
            pollfd ready{fd, POLLIN, 0};
            const int n = left > 0 ? ::poll(&ready, 1, static_cast<int>(left)) : 0;
            if (n < 0 && errno == EINTR) continue;
            char chunk[16];
            const ssize_t got = n > 0 ? ::recv(fd, chunk, sizeof chunk, 0) : -1;
            if (got <= 0) break;
            answer.append(chunk, static_cast<size_t>(got));
        }
        ok = answer == "ok\n";
        if (!ok) error = "the running game did not answer";
    }
    CloseIfOpen(fd);
    return ok;
}

}  // namespace app
