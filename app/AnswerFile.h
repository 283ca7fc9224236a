#pragma once
// For automated tests only (--test-answer-file): the answer of the round in play, written to a
// file each time it changes, so that a script can play the real binary to a win.
#include <string>
#include <utility>

namespace app {

class AnswerFile {
public:
    explicit AnswerFile(std::string path) : _path(std::move(path)) {}
    // Writes the current round's answer when it differs from the last one written; nothing
    // without a path or a game.
    void Update();

private:
    std::string _path;
    std::string _last;
};

}  // namespace app
