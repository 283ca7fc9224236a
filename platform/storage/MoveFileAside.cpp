#include "platform/storage/MoveFileAside.h"

#include <fcntl.h>
#include <stdio.h>  // renameat2
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/core/Log.h"

namespace platform {
namespace {

// Renames without replacing: renameat2 refuses a taken name atomically. File systems without
// it fall back to a check first, which is enough with one game process.
bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to,
                     int& error) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    error = errno;
    if (error != EINVAL && error != ENOSYS) return false;
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(to, ec))) {
        error = EEXIST;
        return false;
    }
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    error = errno;
    return false;
}

// Without this the rename may be lost in a power cut, and the damaged file back under its own
// name at the next start.
bool FsyncFolder(const std::filesystem::path& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

std::string BrokenStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

std::optional<std::filesystem::path> MoveFileAside(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) {
        Log::Error("storage: cannot set aside " + file.string() + ": no such file");
        return std::nullopt;
    }
    const std::string base = file.filename().string() + ".broken-" + BrokenStamp();
    for (int attempt = 1; attempt < 1000; ++attempt) {
        const std::string name = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        const std::filesystem::path target = file.parent_path() / name;
        int error = 0;
        if (RenameNoReplace(file, target, error)) {
            if (!FsyncFolder(file.parent_path())) {
                Log::Warning("storage: set " + file.string() + " aside as " + target.string() +
                             ", but the folder could not be flushed: " + std::strerror(errno));
            }
            return target;
        }
        if (error != EEXIST) {
            Log::Error("storage: cannot set aside " + file.string() + ": " + std::strerror(error));
            return std::nullopt;
        }
    }
    Log::Error("storage: cannot set aside " + file.string() + ": too many broken copies");
    return std::nullopt;
}

}  // namespace platform
