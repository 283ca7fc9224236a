#include "platform/storage/DataFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/storage/MoveFileAside.h"
#include "platform/storage/WriteError.h"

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

constexpr std::string_view kTemporaryMark = ".tmp-";

// A name for the temporary file that no other write of ours is using: ".<name>.tmp-<pid>-<n>".
fs::path TemporaryPath(const fs::path& target) {
    static unsigned counter = 0;
    return target.parent_path() / ("." + target.filename().string() + std::string(kTemporaryMark) +
                                   std::to_string(::getpid()) + "-" + std::to_string(++counter));
}

// The process id in a temporary file's name, or 0 when the name is not one of ours.
pid_t TemporaryOwner(const std::string& name) {
    if (name.empty() || name.front() != '.') return 0;
    const auto mark = name.rfind(kTemporaryMark);
    if (mark == std::string::npos || mark < 2) return 0;
    const std::string rest = name.substr(mark + kTemporaryMark.size());
    const auto dash = rest.find('-');
    if (dash == 0 || dash == std::string::npos || dash + 1 == rest.size()) return 0;
    for (size_t i = 0; i < rest.size(); ++i) {
        if (i != dash && (rest[i] < '0' || rest[i] > '9')) return 0;
    }
    if (dash > 10) return 0;
    const long long pid = std::stoll(rest.substr(0, dash));
    return pid > 0 && pid <= 0x7fffffff ? static_cast<pid_t>(pid) : 0;
}

// Whether the process that named a temporary file may still be writing it.
bool StillRunning(pid_t pid) {
    return pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH;
}

// Reads at most limit + 1 bytes, so a file that grows while it is read is caught too.
bool ReadAll(int fd, std::string& out, size_t limit) {
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return true;
        out.append(buffer, static_cast<size_t>(n));
        if (out.size() > limit) return true;
    }
}

}  // namespace

DataFolder::DataFolder(fs::path root) : _root(std::move(root)) {
    std::error_code ec;
    if (!fs::is_directory(_root, ec)) {
        if (_root.has_parent_path()) fs::create_directories(_root.parent_path(), ec);
        // Progress is the player's own business: nobody else on the machine reads it.
        if (::mkdir(_root.c_str(), 0700) != 0 && errno != EEXIST) {
            SetProblem(errno);
            Log::Error("storage: cannot create data folder " + _root.string() + ": " +
                       _saveProblem);
            return;
        }
    }
    RemoveStaleTemporaries();
    CheckWritable();
}

void DataFolder::RemoveStaleTemporaries() {
    std::error_code ec;
    for (fs::directory_iterator it(_root, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const pid_t owner = TemporaryOwner(name);
        if (owner <= 0 || StillRunning(owner)) continue;
        std::error_code removeError;
        if (fs::remove(it->path(), removeError)) {
            Log::Warning("storage: removed " + it->path().string() +
                         ", left by a write that never finished");
        }
    }
}

void DataFolder::CheckWritable() {
    // Creating a file is what every save needs; an empty one costs no space.
    const fs::path probe = TemporaryPath(_root / "write-check");
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        SetProblem(errno);
        Log::Error("storage: progress cannot be saved in " + _root.string() + ": " + _saveProblem);
        return;
    }
    ::close(fd);
    ::unlink(probe.c_str());
}

void DataFolder::SetProblem(int error) {
    _saveProblem = WriteErrorReason(error);
    _outOfSpace = IsOutOfSpace(error);
}

fs::path DataFolder::DefaultRoot() {
    // The XDG rules say a relative XDG_DATA_HOME is to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return fs::path(xdg) / "hangman";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        return fs::path(home) / ".local" / "share" / "hangman";
    }
    // Without HOME (a service, a stripped environment), the account's own home; a folder
    // relative to wherever the game was started would lose the progress at the next start.
    fs::path root;
    if (const passwd* account = ::getpwuid(::getuid());
        account != nullptr && account->pw_dir != nullptr && account->pw_dir[0] == '/') {
        root = fs::path(account->pw_dir) / ".local" / "share" / "hangman";
    } else {
        std::error_code ec;
        fs::path temporary = fs::temp_directory_path(ec);
        if (ec || !temporary.is_absolute()) temporary = "/tmp";
        root = temporary / ("hangman-" + std::to_string(::getuid()));
    }
    Log::Warning("storage: HOME is not set; progress is kept in " + root.string());
    return root;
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

std::optional<std::string> DataFolder::ReadText(std::string_view name, std::string* problem) const {
    const auto refuse = [&](std::string why) -> std::optional<std::string> {
        if (problem) *problem = std::move(why);
        return std::nullopt;
    };
    const auto path = Resolve(name);
    if (!path) return refuse("refused name");
    std::error_code ec;
    if (!fs::is_regular_file(*path, ec)) return refuse("");
    const int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return refuse(Errno());
    const std::string tooLarge = "larger than " + std::to_string(kMaxReadBytes) + " bytes";
    struct stat info {};
    std::string contents;
    std::string error;
    // Refused before it is read: a huge file would cost many times its size to load.
    if (::fstat(fd, &info) != 0) {
        error = Errno();
    } else if (static_cast<unsigned long long>(info.st_size) > kMaxReadBytes) {
        error = tooLarge;
    } else {
        contents.reserve(static_cast<size_t>(info.st_size));
        if (!ReadAll(fd, contents, kMaxReadBytes)) {
            error = Errno();
        } else if (contents.size() > kMaxReadBytes) {
            error = tooLarge;
        }
    }
    ::close(fd);
    if (!error.empty()) {
        // A caller that asked for the reason reports it in its own line.
        if (!problem) Log::Error("storage: cannot read " + path->string() + ": " + error);
        return refuse(error);
    }
    if (problem) problem->clear();
    return contents;
}

bool DataFolder::WriteTextAtomic(std::string_view name, std::string_view text) {
    const auto target = Resolve(name);
    if (!target) return false;
    const auto fail = [&](int error, const std::string& prefix = "") {
        SetProblem(error);
        Log::Error("storage: cannot write " + target->string() + ": " + prefix + _saveProblem);
        return false;
    };
    std::error_code ec;
    fs::create_directories(target->parent_path(), ec);
    if (ec) return fail(ec.value());

    const fs::path temporary = TemporaryPath(*target);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return fail(errno);
    // Keep the old file's permissions: a player who shared the save on purpose keeps that.
    struct stat old {};
    if (::stat(target->c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);

    int error = 0;
    if (!WriteAll(fd, text) || ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temporary.c_str(), target->c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return fail(error);
    }
    // The new contents are in place, but without this the rename may not survive a power cut;
    // say so rather than claim a durable write.
    if (!FsyncFolder(target->parent_path())) return fail(errno, "folder not flushed: ");
    _saveProblem.clear();
    _outOfSpace = false;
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
