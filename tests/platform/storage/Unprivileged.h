#pragma once
// Runs a test body in a child process that file permissions bind: as the "nobody" account when
// the tests run as root (root writes into read-only folders). The body's expectations count in
// the child; the parent sees whether any failed.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

namespace platform::testing {

inline constexpr uid_t kNobody = 65534;

// Gives the folder and everything in it to the account the body runs as.
inline void HandOver(const std::filesystem::path& folder) {
    if (::geteuid() != 0) return;
    [[maybe_unused]] int ignored = ::chown(folder.c_str(), kNobody, kNobody);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        ignored = ::lchown(entry.path().c_str(), kNobody, kNobody);
}

// True when the body ran and none of its expectations failed.
inline bool RunUnprivileged(const std::function<void()>& body) {
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
            ::_exit(3);
        }
        body();
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace platform::testing
