// The write protocol of every player file, seen from the system calls: the data goes to a
// temporary file, is flushed, renamed over the old file, and the folder is flushed after the
// rename; a file set aside is followed by a flush of its folder. A killed process keeps its page
// cache, so only this shows a missing flush that a power cut would punish.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/storage/TempFolder.h"

namespace {

namespace fs = std::filesystem;

struct Call {
    std::string verb, a, b;
};

std::vector<Call> RunRecorded(const fs::path& folder, const fs::path& log) {
    const pid_t child = fork();
    if (child == 0) {
        setenv("LD_PRELOAD", SYSCALL_RECORDER, 1);
        setenv("HANGMAN_SYSCALL_LOG", log.c_str(), 1);
        // A sanitizer runtime wants to be loaded first; the recorder only passes calls on.
        setenv("ASAN_OPTIONS", "verify_asan_link_order=0", 1);
        execl(WRITE_PROTOCOL_DRIVER, WRITE_PROTOCOL_DRIVER, folder.c_str(), nullptr);
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::vector<Call> calls;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        Call c;
        words >> c.verb >> c.a >> c.b;
        calls.push_back(c);
    }
    return calls;
}

int Find(const std::vector<Call>& calls, const std::string& verb, const std::string& a,
         int from = 0, const std::string& b = "") {
    for (int i = from; i < static_cast<int>(calls.size()); ++i) {
        if (calls[i].verb == verb && calls[i].a == a && (b.empty() || calls[i].b == b)) return i;
    }
    return -1;
}

TEST(WriteProtocolTest, EveryPlayerFileIsFlushedRenamedAndItsFolderFlushed) {
    platform::testing::TempFolder temp;
    const fs::path root = temp.Path() / "data";
    const auto calls = RunRecorded(root, temp.Path() / "calls.log");
    ASSERT_FALSE(calls.empty()) << "the recorder was not loaded";

    for (const char* name : {"save_users_data.json", "notifications.json"}) {
        SCOPED_TRACE(name);
        const std::string target = (root / name).string();
        int rename = -1;
        for (int i = 0; i < static_cast<int>(calls.size()); ++i) {
            if (calls[i].verb == "rename" && calls[i].b == target) rename = i;
        }
        ASSERT_GE(rename, 0) << "never renamed into place";
        const std::string temporary = calls[rename].a;
        EXPECT_EQ(fs::path(temporary).parent_path(), root) << "a temporary beside the file";
        const int open = Find(calls, "open", temporary);
        const int write = Find(calls, "write", temporary, open);
        ASSERT_GE(open, 0);
        ASSERT_GT(write, open);
        int lastWrite = write;
        for (int i = write; i < rename; ++i) {
            if (calls[i].verb == "write" && calls[i].a == temporary) lastWrite = i;
        }
        const int flush = Find(calls, "fsync", temporary, lastWrite);
        EXPECT_GT(flush, lastWrite) << "the data is flushed after the last write";
        EXPECT_LT(flush, rename) << "and before the rename";
        EXPECT_GT(Find(calls, "fsync", root.string(), rename), rename)
            << "the folder is flushed after the rename";
    }

    int aside = -1;
    for (int i = 0; i < static_cast<int>(calls.size()); ++i) {
        if (calls[i].verb == "rename" && calls[i].a == (root / "damaged.json").string()) aside = i;
    }
    ASSERT_GE(aside, 0) << "never set aside";
    EXPECT_EQ(calls[aside].b.rfind((root / "damaged.json.broken-").string(), 0), 0u);
    EXPECT_GT(Find(calls, "fsync", root.string(), aside), aside)
        << "the folder is flushed after setting aside";
}

}  // namespace
