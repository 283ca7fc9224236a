/*
 * Reads lines from a descriptor while still running an idle callback and noticing a stop request.
 * Next waits in short polls and appends what arrives to _buffer; TakeLine cuts lines out of it, so
 * bytes after a line wait there for the next call.
 */
#include "app/LineReader.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "app/StopSignal.h"

namespace app {
namespace {

constexpr int kWaitMilliseconds = 100;
// A line longer than this is cut: nobody types it, and a pipe of endless bytes must not eat
// the memory.
constexpr size_t kMaxLine = 64 * 1024;

}  // namespace

LineReader::LineReader(int fd, std::function<void()> idle) : _fd(fd), _idle(std::move(idle)) {}

std::optional<std::string> LineReader::TakeLine() {
    const size_t end = _buffer.find('\n');
    // Without a newline, text is given out only when the buffer has reached kMaxLine or the input
    // has ended with something left over.
    if (end == std::string::npos && _buffer.size() < kMaxLine && !(_ended && !_buffer.empty()))
        return std::nullopt;
    const size_t cut = end == std::string::npos ? std::min(_buffer.size(), kMaxLine) : end;
    std::string line = _buffer.substr(0, cut);
    _buffer.erase(0, end == std::string::npos ? cut : cut + 1);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

std::optional<std::string> LineReader::Next() {
    while (!StopSignal::Requested()) {
        if (auto line = TakeLine()) return line;
        // Checked after TakeLine, so lines still in the buffer are given out before the end is
        // reported.
        if (_ended) return std::nullopt;
        pollfd ready{_fd, POLLIN, 0};
        const int n = ::poll(&ready, 1, kWaitMilliseconds);
        if (n < 0 && errno != EINTR) {
            _ended = true;
        } else if (n > 0) {
            char chunk[4096];
            const ssize_t got = ::read(_fd, chunk, sizeof chunk);
            if (got > 0) {
                _buffer.append(chunk, static_cast<size_t>(got));
            } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
                _ended = true;
            }
        }
        if (_idle) _idle();
    }
    return std::nullopt;
}

}  // namespace app
