#pragma once
// Lines typed at the terminal (or piped in), read from a file descriptor without ever blocking
// for long: while no line is complete it waits a tenth of a second at a time, runs the idle call
// (a second launch's hand-over) and gives up as soon as a stop was asked for.
#include <functional>
#include <optional>
#include <string>

namespace app {

class LineReader {
public:
    LineReader(int fd, std::function<void()> idle = {});
    // The next line without its end; nullopt when the input ended or a stop was asked for. A
    // last line without an end of line is still a line.
    std::optional<std::string> Next();

private:
    std::optional<std::string> TakeLine();

    int _fd;
    std::function<void()> _idle;
    std::string _buffer;
    bool _ended = false;
};

}  // namespace app
