// Preloaded into a process under test: records, in order, each open, write, fsync, rename and
// close of a file (and each positioned write, as SQLite makes them) into the file named by
// HANGMAN_SYSCALL_LOG, one line each, so that a test can check the write protocol itself (a kill
// never loses the page cache, so only this shows a missing flush).
#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

constexpr int kMaxFd = 4096;
char g_paths[kMaxFd][512];

void Record(const char* verb, const char* a, const char* b = "") {
    static int log = -2;
    if (log == -2) {
        const char* name = getenv("HANGMAN_SYSCALL_LOG");
        log = name ? static_cast<int>(syscall(SYS_openat, AT_FDCWD, name,
                                              O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600))
                   : -1;
    }
    if (log < 0) return;
    char line[1200];
    const int n = snprintf(line, sizeof line, "%s %s %s\n", verb, a, b);
    if (n > 0)
        syscall(SYS_write, log, line, static_cast<size_t>(n) < sizeof line ? n : sizeof line - 1);
}

const char* PathOf(int fd) {
    return fd >= 0 && fd < kMaxFd && g_paths[fd][0] ? g_paths[fd] : "?";
}

void Opened(int fd, const char* path) {
    if (fd < 0 || fd >= kMaxFd) return;
    snprintf(g_paths[fd], sizeof g_paths[fd], "%s", path);
    Record("open", path);
}

template <typename F>
F Real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = (flags & O_CREAT) ? va_arg(ap, mode_t) : 0;
    va_end(ap);
    const int fd = Real<int (*)(const char*, int, ...)>("open")(path, flags, mode);
    Opened(fd, path);
    return fd;
}

int open64(const char* path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = (flags & O_CREAT) ? va_arg(ap, mode_t) : 0;
    va_end(ap);
    const int fd = Real<int (*)(const char*, int, ...)>("open64")(path, flags, mode);
    Opened(fd, path);
    return fd;
}

ssize_t write(int fd, const void* data, size_t size) {
    const ssize_t n = Real<ssize_t (*)(int, const void*, size_t)>("write")(fd, data, size);
    if (fd > 2) Record("write", PathOf(fd));
    return n;
}

// SQLite writes its pages at offsets; recorded under a verb of their own.
ssize_t pwrite(int fd, const void* data, size_t size, off_t offset) {
    const ssize_t n =
        Real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite")(fd, data, size, offset);
    if (fd > 2) Record("pwrite", PathOf(fd));
    return n;
}

ssize_t pwrite64(int fd, const void* data, size_t size, off64_t offset) {
    const ssize_t n =
        Real<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64")(fd, data, size, offset);
    if (fd > 2) Record("pwrite", PathOf(fd));
    return n;
}

int fsync(int fd) {
    const int rc = Real<int (*)(int)>("fsync")(fd);
    Record(rc == 0 ? "fsync" : "fsync-failed", PathOf(fd));
    return rc;
}

int fdatasync(int fd) {
    const int rc = Real<int (*)(int)>("fdatasync")(fd);
    Record(rc == 0 ? "fsync" : "fsync-failed", PathOf(fd));
    return rc;
}

int close(int fd) {
    if (fd >= 0 && fd < kMaxFd && g_paths[fd][0]) {
        Record("close", g_paths[fd]);
        g_paths[fd][0] = '\0';
    }
    return Real<int (*)(int)>("close")(fd);
}

int rename(const char* from, const char* to) {
    const int rc = Real<int (*)(const char*, const char*)>("rename")(from, to);
    if (rc == 0) Record("rename", from, to);
    return rc;
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
    const int rc = Real<int (*)(int, const char*, int, const char*, unsigned)>("renameat2")(
        fromDir, from, toDir, to, flags);
    if (rc == 0) Record("rename", from, to);
    return rc;
}

}  // extern "C"
