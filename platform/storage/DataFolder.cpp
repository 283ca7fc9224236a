#include "platform/storage/DataFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/storage/MoveFileAside.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string Quote(std::string_view name) {
    return "\"" + std::string(name) + "\"";
}

std::string Errno() {
    return std::strerror(errno);
}

// Writes everything, riding out short writes and signals.
bool WriteAll(int fd, std::string_view text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

bool FsyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// A name for the temporary file that no other write of ours is using.
fs::path TemporaryPath(const fs::path& target) {
    static unsigned counter = 0;
    return target.parent_path() / ("." + target.filename().string() + ".tmp-" +
                                   std::to_string(::getpid()) + "-" + std::to_string(++counter));
}

}  // namespace

DataFolder::DataFolder(fs::path root) : _root(std::move(root)) {
    std::error_code ec;
    fs::create_directories(_root, ec);
    if (ec)
        Log::Error("storage: cannot create data folder " + _root.string() + ": " + ec.message());
}

fs::path DataFolder::DefaultRoot() {
    // The XDG rules say a relative XDG_DATA_HOME is to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return fs::path(xdg) / "hangman";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        return fs::path(home) / ".local" / "share" / "hangman";
    }
    return fs::path("hangman-data");
}

std::optional<fs::path> DataFolder::Resolve(std::string_view name) const {
    std::string_view relative = name;
    if (!relative.empty() && relative.front() == '/') relative.remove_prefix(1);
    const auto refuse = [&](const char* why) -> std::optional<fs::path> {
        Log::Error("storage: refused data file name " + Quote(name) + ": " + why);
        return std::nullopt;
    };
    if (relative.find('\0') != std::string_view::npos) return refuse("contains a NUL byte");
    const fs::path path(relative);
    if (path.is_absolute() || path.has_root_path()) return refuse("absolute path");
    for (const auto& part : path) {
        if (part == "..") return refuse("leaves the data folder");
    }
    const fs::path normal = path.lexically_normal();
    if (normal.empty() || !normal.has_filename() || normal == ".") return refuse("names no file");
    return _root / normal;
}

std::optional<std::string> DataFolder::ReadText(std::string_view name) const {
    const auto path = Resolve(name);
    if (!path) return std::nullopt;
    std::error_code ec;
    if (!fs::is_regular_file(*path, ec)) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    std::string contents;
    char buffer[8192];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        contents.append(buffer, static_cast<size_t>(in.gcount()));
    }
    if (in.bad() || !in.eof()) {
        Log::Error("storage: cannot read " + path->string());
        return std::nullopt;
    }
    return contents;
}

bool DataFolder::WriteTextAtomic(std::string_view name, std::string_view text) {
    const auto target = Resolve(name);
    if (!target) return false;
    const auto fail = [&](const std::string& why) {
        Log::Error("storage: cannot write " + target->string() + ": " + why);
        return false;
    };
    std::error_code ec;
    fs::create_directories(target->parent_path(), ec);
    if (ec) return fail(ec.message());

    const fs::path temporary = TemporaryPath(*target);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return fail(Errno());
    // Keep the old file's permissions: a player who made the save private keeps it private.
    struct stat old {};
    if (::stat(target->c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);

    std::string error;
    if (!WriteAll(fd, text) || ::fsync(fd) != 0) error = Errno();
    if (::close(fd) != 0 && error.empty()) error = Errno();
    if (error.empty() && ::rename(temporary.c_str(), target->c_str()) != 0) error = Errno();
    if (!error.empty()) {
        ::unlink(temporary.c_str());
        return fail(error);
    }
    // The new contents are in place, but without this the rename may not survive a power cut;
    // say so rather than claim a durable write.
    if (!FsyncFolder(target->parent_path())) return fail("folder not flushed: " + Errno());
    return true;
}

bool DataFolder::Delete(std::string_view name) {
    const auto path = Resolve(name);
    if (!path) return false;
    std::error_code ec;
    const auto status = fs::symlink_status(*path, ec);
    if (!fs::exists(status)) return false;
    if (fs::is_directory(status)) {
        Log::Error("storage: refused to delete folder " + path->string());
        return false;
    }
    if (!fs::remove(*path, ec)) {
        Log::Error("storage: cannot delete " + path->string() + ": " + ec.message());
        return false;
    }
    return true;
}

bool DataFolder::Exists(std::string_view name) const {
    const auto path = Resolve(name);
    std::error_code ec;
    return path && fs::is_regular_file(*path, ec);
}

std::optional<fs::path> DataFolder::MoveAside(std::string_view name) {
    const auto path = Resolve(name);
    if (!path) return std::nullopt;
    return MoveFileAside(*path);
}

}  // namespace platform
