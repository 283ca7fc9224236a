/*
 * Exercises the folder that holds the player's files: whole-file writes, reads, deletes, setting a
 * broken file aside, and the choice of the default place. The tests work in a temporary folder and
 * look at the disk directly as well as through DataFolder, so a wrong answer from the class can't
 * hide a wrong file. Several provoke failures with a file size limit, a read-only folder or a name
 * that leaves the root. The rules they hold it to are that a failed write leaves the old file and
 * no temporary one, and that SaveProblem gives the reason until a write succeeds.
 */
#include "platform/storage/DataFolder.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>
#include <regex>
#include <set>

#include "platform/core/Log.h"
#include "tests/platform/storage/FileSizeLimit.h"
#include "tests/platform/storage/TempFolder.h"
#include "tests/platform/storage/Unprivileged.h"

namespace {

namespace fs = std::filesystem;
using platform::DataFolder;
using platform::LogCapture;
using platform::LogLevel;
using platform::testing::FileSizeLimit;
using platform::testing::TempFolder;

// Reads past DataFolder, in binary, so the check sees the bytes on disk. A missing file gives "",
// the same as an empty one.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DataFolderTest : public ::testing::Test {
protected:
    // Neither "data" nor "hangman" exists at first, so the constructor has to create both levels.
    fs::path Root() const { return _temp.Path() / "data" / "hangman"; }
    TempFolder _temp;
};

TEST_F(DataFolderTest, WritesReadsAndReplacesWholeFiles) {
    DataFolder folder(Root());
    ASSERT_TRUE(fs::is_directory(Root()));

    EXPECT_FALSE(folder.Exists("/save_users_data.json"));
    EXPECT_EQ(folder.ReadText("/save_users_data.json"), std::nullopt);
    // A leading slash means the root of the data folder, so this name and the one without it on
    // the next line are the same file. The second write replaces the first.
    ASSERT_TRUE(folder.WriteTextAtomic("/save_users_data.json", "{\"coins\":1}"));
    ASSERT_TRUE(folder.WriteTextAtomic("save_users_data.json", "{\"coins\":2}"));
    ASSERT_TRUE(folder.WriteTextAtomic("/nested/deeper/empty.txt", ""));

    EXPECT_EQ(ReadBytes(Root() / "save_users_data.json"), "{\"coins\":2}");
    EXPECT_EQ(folder.ReadText("/save_users_data.json"), "{\"coins\":2}");
    EXPECT_EQ(folder.ReadText("nested/deeper/empty.txt"), "");  // empty, not missing
    // No temporary files are left behind.
    EXPECT_EQ(TempFolder::Names(Root()),
              (std::vector<std::string>{"nested", "save_users_data.json"}));

    EXPECT_TRUE(folder.Delete("/save_users_data.json"));
    EXPECT_FALSE(folder.Exists("save_users_data.json"));
    // Deleting what is no longer there returns false.
    EXPECT_FALSE(folder.Delete("save_users_data.json"));
}

TEST_F(DataFolderTest, NamesThatLeaveTheRootAreRefused) {
    DataFolder folder(Root());
    // Something outside the root that a bad name could reach.
    std::ofstream(Root().parent_path() / "outside.txt") << "keep";

    // The first five lead out of the root or to the folder above it. The others name no file: they
    // are empty, or they stand for the root or a folder.
    const char* names[] = {"../outside.txt",
                           "/../outside.txt",
                           "a/../../outside.txt",
                           "//tmp/outside.txt",
                           "..",
                           "",
                           "/",
                           "sub/",
                           "."};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        LogCapture log;
        EXPECT_FALSE(folder.WriteTextAtomic(name, "overwritten"));
        EXPECT_EQ(folder.ReadText(name), std::nullopt);
        EXPECT_FALSE(folder.Exists(name));
        EXPECT_FALSE(folder.Delete(name));
        EXPECT_EQ(folder.MoveAside(name), std::nullopt);
        // One error for each of the five operations above. Even Exists logs a bad name, though it
        // only asks.
        EXPECT_EQ(log.Count(LogLevel::Error, std::string("\"") + name + "\""), 5);
    }
    EXPECT_EQ(ReadBytes(Root().parent_path() / "outside.txt"), "keep");
    // The listing would also show a stray file or temporary left beside the root, which reading
    // outside.txt alone would miss.
    EXPECT_EQ(TempFolder::Names(Root().parent_path()),
              (std::vector<std::string>{"hangman", "outside.txt"}));
    EXPECT_TRUE(TempFolder::Names(Root()).empty());
}

TEST_F(DataFolderTest, AFailedWriteLeavesTheOldFileAndNoTemporary) {
    DataFolder folder(Root());
    ASSERT_TRUE(folder.WriteTextAtomic("save.json", "old"));
    LogCapture log;
    {
        // The limit is 64 KiB and the text 1 MiB, so the write starts well and fails part of the
        // way through. The braces lift the limit again before the checks.
        FileSizeLimit full(64 << 10);  // the disk fills up mid-write
        EXPECT_FALSE(folder.WriteTextAtomic("save.json", std::string(1 << 20, 'x')));
    }
    EXPECT_EQ(log.Count(LogLevel::Error, "save.json"), 1);
    EXPECT_EQ(folder.ReadText("save.json"), "old");
    EXPECT_EQ(TempFolder::Names(Root()), std::vector<std::string>{"save.json"});

    // A folder in the way is not replaced either.
    fs::create_directories(Root() / "taken" / "inside");
    // The write must fail without removing the folder or leaving its temporary file behind, as the
    // listing below confirms.
    EXPECT_FALSE(folder.WriteTextAtomic("taken", "text"));
    EXPECT_TRUE(fs::is_directory(Root() / "taken" / "inside"));
    EXPECT_EQ(TempFolder::Names(Root()), (std::vector<std::string>{"save.json", "taken"}));
}

// Builds the time part of the name in local time with the same pattern that MoveAside uses. The
// two must agree, or the decoys below would not be in its way.
std::string Stamp(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

TEST_F(DataFolderTest, MoveAsideNamesTheCopyByTimeAndNeverReplacesOne) {
    DataFolder folder(Root());
    ASSERT_TRUE(folder.WriteTextAtomic("/save.json", "broken"));
    // Copies set aside earlier in this second (and the next few) must survive.
    const std::time_t now = std::time(nullptr);
    std::set<std::string> decoys;
    // Five names, for now and the next four seconds, so that the plain name is already taken even
    // if the clock moves on before MoveAside runs.
    for (int s = 0; s < 5; ++s) {
        decoys.insert("save.json.broken-" + Stamp(now + s));
        // The set is sorted and later stamps sort last, so rbegin() is the name just inserted.
        std::ofstream(Root() / *decoys.rbegin()) << "earlier";
    }

    const auto moved = folder.MoveAside("/save.json");
    ASSERT_TRUE(moved.has_value());
    EXPECT_EQ(moved->parent_path(), Root());
    const std::string name = moved->filename().string();
    std::smatch m;
    // The first group is the name with its time, the second the number added because that name was
    // taken. Finding the first group among the decoys proves that there was a clash to avoid.
    ASSERT_TRUE(std::regex_match(name, m, std::regex(R"((save\.json\.broken-\d{8}-\d{6})-(\d+))")))
        << name;
    EXPECT_TRUE(decoys.count(m[1].str())) << name;
    EXPECT_EQ(ReadBytes(*moved), "broken");
    EXPECT_FALSE(folder.Exists("save.json"));
    for (const auto& decoy : decoys)
        EXPECT_EQ(ReadBytes(Root() / decoy), "earlier") << decoy;

    LogCapture log;
    // The file has already been moved, so a second call has nothing to move. It returns nullopt
    // and logs an error instead of making an empty copy.
    EXPECT_EQ(folder.MoveAside("save.json"), std::nullopt);
    EXPECT_EQ(log.Count(LogLevel::Error, "save.json"), 1);
}

// Restores the environment variables a test changes.
class ScopedEnv {
public:
    // Keeps the name's pointer and not a copy, so the name must outlive the object; the callers
    // pass literals. A null value unsets the variable, while "" sets it to an empty text, and the
    // cases below need both.
    ScopedEnv(const char* name, const char* value) : _name(name) {
        // The old value is copied because setenv may change or free the text that getenv points
        // to.
        if (const char* old = std::getenv(name)) _old = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        // An empty optional means the variable was not set before, so it is removed again and not
        // left set to "".
        if (_old) {
            setenv(_name, _old->c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }
    // A copy would restore the variable a second time, perhaps after another object had changed
    // it.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* _name;
    std::optional<std::string> _old;
};

TEST(DataFolderDefaultRootTest, FollowsXdgThenHomeThenTheAccountsHomeNeverTheCurrentFolder) {
    const passwd* account = ::getpwuid(::getuid());
    ASSERT_NE(account, nullptr);
    // Copied into a string at once, because getpwuid's result lives in storage that a later call
    // may overwrite.
    const std::string accountRoot = std::string(account->pw_dir) + "/.local/share/hangman";
    struct Case {
        const char* xdg;
        const char* home;
        std::string expected;
        bool logged;  // where the progress went, when no variable says it
    } const cases[] = {
        {"/xdg/data", "/home/p", "/xdg/data/hangman", false},
        {nullptr, "/home/p", "/home/p/.local/share/hangman", false},
        {"", "/home/p", "/home/p/.local/share/hangman", false},
        {"relative/data", "/home/p", "/home/p/.local/share/hangman", false},  // XDG: ignore it
        {nullptr, nullptr, accountRoot, true},
        {"", "", accountRoot, true},
        {nullptr, "relative/home", accountRoot, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " / " +
                     (c.home ? c.home : "(unset)"));
        // Both variables are set afresh for each case and restored at the end of the pass, so the
        // player's own settings play no part.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        LogCapture log;
        const fs::path root = DataFolder::DefaultRoot();
        EXPECT_EQ(root, fs::path(c.expected));
        EXPECT_TRUE(root.is_absolute());
        // The warning must name the folder chosen, and only where neither variable gave a usable
        // absolute path.
        EXPECT_EQ(log.Count(LogLevel::Warning, root.string()), c.logged ? 1 : 0);
    }
}

TEST_F(DataFolderTest, TemporariesOfAKilledWriteGoAtTheNextStartAndNewFilesArePrivate) {
    // The root is made by hand so that the leftovers are there before the constructor runs, which
    // is when they are cleared away.
    fs::create_directories(Root());
    // Left by a process that no longer runs (pid 0x7ffffffe is never in use), and not ours.
    const std::string stale = ".save_users_data.json.tmp-2147483646-3";
    const std::string running = ".save_users_data.json.tmp-" + std::to_string(::getpid()) + "-9";
    // The first has no process id where one belongs, and the second lacks the leading dot. Neither
    // matches the pattern of a temporary file, so both must stay.
    const char* others[] = {".save_users_data.json.tmp-x-1", "notes.tmp-1-1", "save.json"};
    for (const std::string& name : {stale, running})
        std::ofstream(Root() / name) << "half a file";
    for (const char* name : others)
        std::ofstream(Root() / name) << "keep";
    // Removed so that the write further down creates the file and does not replace one that
    // already has permissions.
    fs::remove(Root() / "save.json");
    // The folder is open to everyone, yet the new file must be readable and writable by its owner
    // alone. Its privacy can't rest on the folder.
    fs::permissions(Root(), fs::perms::all);

    LogCapture log;
    DataFolder folder(Root());
    EXPECT_FALSE(fs::exists(Root() / stale));
    EXPECT_TRUE(fs::exists(Root() / running)) << "a write of a running process";
    EXPECT_TRUE(fs::exists(Root() / others[0]));
    EXPECT_TRUE(fs::exists(Root() / others[1]));
    EXPECT_EQ(log.Count(LogLevel::Warning, (Root() / stale).string()), 1);

    ASSERT_TRUE(folder.WriteTextAtomic("save.json", "{}"));
    EXPECT_EQ(fs::status(Root() / "save.json").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    const fs::path fresh = _temp.Path() / "fresh" / "hangman";
    DataFolder created(fresh);
    // A folder that the constructor creates itself is closed to other users from the start.
    EXPECT_EQ(fs::status(fresh).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(created.SaveProblem(), "");
}

TEST_F(DataFolderTest, AFileOverTheReadLimitIsRefusedWithTheReason) {
    DataFolder folder(Root());
    // One byte over the limit and exactly at it: the first is refused, the second still reads.
    std::ofstream(Root() / "big.json") << std::string(DataFolder::kMaxReadBytes + 1, ' ');
    std::ofstream(Root() / "fits.json") << std::string(DataFolder::kMaxReadBytes, ' ');
    std::string problem;
    EXPECT_EQ(folder.ReadText("big.json", &problem), std::nullopt);
    EXPECT_EQ(problem, "larger than " + std::to_string(DataFolder::kMaxReadBytes) + " bytes");
    EXPECT_EQ(folder.ReadText("fits.json", &problem)->size(), DataFolder::kMaxReadBytes);
    // The text still held the reason from the refused read, so a successful read has to clear it.
    EXPECT_EQ(problem, "");
    EXPECT_EQ(folder.ReadText("missing.json", &problem), std::nullopt);
    // The result is nullopt in both cases; only the problem text tells a missing file from one
    // that is there but can't be used.
    EXPECT_EQ(problem, "") << "a missing file is no problem";
}

// A folder the player cannot write: what is there still reads, and the reason is the right
// one (before, every failed save said the device was out of space).
TEST_F(DataFolderTest, AReadOnlyFolderReadsAndSaysWhyItCannotBeSaved) {
    {
        DataFolder folder(Root());
        ASSERT_TRUE(folder.WriteTextAtomic("save.json", "{\"coins\":9}"));
    }
    platform::testing::HandOver(_temp.Path());
    // Read and execute let the folder be listed and entered, but without write permission no file
    // can be created in it, not even a temporary one.
    fs::permissions(Root(), fs::perms::owner_read | fs::perms::owner_exec);
    // The superuser is not held back by permission bits, so as root the write would succeed and
    // the test would prove nothing.
    EXPECT_TRUE(platform::testing::RunUnprivileged([&] {
        LogCapture log;
        DataFolder folder(Root());
        // The reason is known straight after construction, before a save has been tried, so the
        // player can be told early.
        EXPECT_EQ(folder.SaveProblem(), "no permission to write in the data folder");
        EXPECT_FALSE(folder.OutOfSpace());
        EXPECT_EQ(folder.ReadText("save.json"), "{\"coins\":9}");
        EXPECT_FALSE(folder.WriteTextAtomic("save.json", "{\"coins\":10}"));
        EXPECT_EQ(folder.SaveProblem(), "no permission to write in the data folder");
        EXPECT_EQ(log.Count(LogLevel::Error, "out of space"), 0);
    }));
    // Write permission is given back so that the temporary folder's contents can be removed
    // afterwards.
    fs::permissions(Root(), fs::perms::owner_all);
    EXPECT_EQ(ReadBytes(Root() / "save.json"), "{\"coins\":9}");
}

TEST_F(DataFolderTest, AFullDeviceIsOutOfSpaceAndTheNextGoodWriteClearsIt) {
    DataFolder folder(Root());
    {
        // 1024 bytes against a limit of 16 make the write fail. The limit ends with the braces,
        // before the write that has to succeed.
        FileSizeLimit full(16);
        EXPECT_FALSE(folder.WriteTextAtomic("save.json", std::string(1024, 'x')));
        EXPECT_NE(folder.SaveProblem(), "");
    }
    EXPECT_TRUE(folder.WriteTextAtomic("save.json", "{}"));
    // A successful write clears the reason, so an old failure isn't shown once saving works again.
    EXPECT_EQ(folder.SaveProblem(), "");
}

}  // namespace
