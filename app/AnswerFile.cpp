#include "app/AnswerFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "platform/core/Log.h"
#include "puzzles/Level.h"
#include "session/GameController.h"

namespace app {

void AnswerFile::Update() {
    if (_path.empty() || !GameController::Exists()) return;
    WordPuzzles::Level* level = GameController::Instance()->CurrentLevel();
    const std::string answer = level ? level->Puzzle().Puzzle : "";
    if (answer == _last) return;
    _last = answer;
    // Written beside the file and renamed over it, so a reader never sees half an answer; a
    // link planted at the temporary name is not followed.
    const std::string temporary = _path + ".tmp";
    ::unlink(temporary.c_str());
    const int fd =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    const std::string text = answer + "\n";
    const bool written =
        fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    if (fd >= 0) ::close(fd);
    if (!written || std::rename(temporary.c_str(), _path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        platform::Log::Warning("could not write the answer file " + _path);
    }
}

}  // namespace app
