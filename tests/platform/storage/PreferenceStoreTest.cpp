/*
 * Exercises a preference store kept in an SQLite file, both through its public calls and by
 * inspecting or harming the file itself. Tests work on a path inside a temporary folder of their
 * own, and many close a store or open a second one before reading back, so that the values checked
 * come from the file and not from one object's memory. Byte helpers and a raw SQLite connection
 * put the file into damaged or locked states, while a size cap and an unprivileged child process
 * stage a full disk and missing permissions. Captured log lines, the save-problem text and the
 * names of set-aside copies then show how the store reacted.
 */
#include "platform/storage/PreferenceStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <regex>
#include <sstream>
#include <vector>

#include "platform/core/Log.h"
#include "tests/platform/storage/FileSizeLimit.h"
#include "tests/platform/storage/TempFolder.h"
#include "tests/platform/storage/Unprivileged.h"

namespace {

namespace fs = std::filesystem;
using platform::LogCapture;
using platform::LogLevel;
using platform::PreferenceStore;
using platform::testing::FileSizeLimit;
using platform::testing::TempFolder;

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The unnamed stream is destroyed at the end of the statement, which flushes and closes the file,
// so the caller can open it at once. The folder must already exist.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A second connection of our own, to look at or lock the file behind the store's back.
class RawDatabase {
public:
    // SQLite creates the file if it is missing, which the ForeignTable damage depends on.
    explicit RawDatabase(const fs::path& file) { sqlite3_open(file.c_str(), &_db); }
    ~RawDatabase() { sqlite3_close(_db); }
    // A copy would close the same handle twice.
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;
    // Runs several statements separated by semicolons, stops at the first that fails and returns
    // its code. Result rows are dropped.
    int Exec(const char* sql) { return sqlite3_exec(_db, sql, nullptr, nullptr, nullptr); }

private:
    sqlite3* _db = nullptr;
};

// GoogleTest builds a new fixture for each test, so no test sees another's file.
class PreferenceStoreTest : public ::testing::Test {
protected:
    // A folder that does not exist yet: the store must create it.
    fs::path File() const { return _temp.Path() / "profile" / "prefs.db"; }
    // Returns bare names, which callers join to the parent folder. That folder must exist, as
    // listing a missing one throws.
    std::vector<std::string> BrokenCopies() const {
        std::vector<std::string> out;
        // The whole name has to match, so neither prefs.db itself nor a side file ending in "-wal"
        // counts as a copy. The optional last group allows a number after the eight and six
        // digits.
        const std::regex pattern(R"(prefs\.db\.broken-\d{8}-\d{6}(-\d+)?)");
        for (const auto& name : TempFolder::Names(File().parent_path())) {
            if (std::regex_match(name, pattern)) out.push_back(name);
        }
        return out;
    }

    // Outlives the locals of the test body, so stores declared there are closed before the folder
    // is removed.
    TempFolder _temp;
};

// Reads each key through all three getters. A getter of the wrong type has to return its default,
// just as for a missing key: "coins" gives 7 as an int, but -1.0f and "def" through the other two.
TEST_F(PreferenceStoreTest, EachValueReadsOnlyThroughItsOwnType) {
    PreferenceStore store(File());
    store.SetInt("coins", 7);
    store.SetFloat("volume", 0.25f);
    store.SetString("name", "Zoë");

    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        std::string asString;
    } const cases[] = {
        {"coins", 7, -1.0f, "def"},
        {"volume", -1, 0.25f, "def"},
        {"name", -1, -1.0f, "Zoë"},
        {"missing", -1, -1.0f, "def"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store.GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(store.GetFloat(c.key, -1.0f), c.asFloat);
        EXPECT_EQ(store.GetString(c.key, "def"), c.asString);
    }
}

// A key holds one value, not one per type: once "three" is stored, the earlier 3 must be gone and
// GetInt falls back to -1.
TEST_F(PreferenceStoreTest, SettingAKeyReplacesItsValueAndType) {
    PreferenceStore store(File());
    store.SetInt("k", 3);
    store.SetString("k", "three");
    EXPECT_EQ(store.GetInt("k", -1), -1);
    EXPECT_EQ(store.GetString("k"), "three");
    store.SetFloat("k", 3.5f);
    EXPECT_EQ(store.GetString("k", "def"), "def");
    EXPECT_EQ(store.GetFloat("k"), 3.5f);
}

TEST_F(PreferenceStoreTest, FloatsSurviveReopenBitForBit) {
    // Values that a detour through rounded decimal text or a range check would change: an inexact
    // fraction, a negative zero, the smallest subnormal, both finite extremes and both infinities.
    const float values[] = {0.1f,
                            -0.0f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    {
        PreferenceStore store(File());
        for (size_t i = 0; i < std::size(values); ++i)
            store.SetFloat("f" + std::to_string(i), values[i]);
        // SQLite turns a NaN bound as a floating-point value into NULL, so this one is lost unless
        // the store takes care of it.
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    }
    PreferenceStore store(File());
    for (size_t i = 0; i < std::size(values); ++i) {
        // The default 42 is not among the values, so an entry that went missing cannot pass for a
        // stored one.
        const float read = store.GetFloat("f" + std::to_string(i), 42.0f);
        EXPECT_EQ(read, values[i]) << i;
        // Needed because -0.0f == 0.0f, so the comparison above would accept a lost sign.
        EXPECT_EQ(std::signbit(read), std::signbit(values[i])) << i;
    }
    // NaN is unequal even to itself, so it cannot sit in the table of values compared above.
    EXPECT_TRUE(std::isnan(store.GetFloat("nan", 42.0f)));
}

// Passing true as the default makes the false rows meaningful: 0, 2 and -1 must override it. For
// the string, the float and the missing key, the expected true is the default itself.
TEST_F(PreferenceStoreTest, BoolIsTrueOnlyForAStoredOne) {
    PreferenceStore store(File());
    struct Case {
        const char* key;
        std::function<void()> store;
        bool expected;  // read with def = true
    } const cases[] = {
        {"one", [&] { store.SetInt("one", 1); }, true},
        {"zero", [&] { store.SetInt("zero", 0); }, false},
        {"two", [&] { store.SetInt("two", 2); }, false},
        {"minus", [&] { store.SetInt("minus", -1); }, false},
        {"setTrue", [&] { store.SetBool("setTrue", true); }, true},
        {"setFalse", [&] { store.SetBool("setFalse", false); }, false},
        {"string", [&] { store.SetString("string", "1"); }, true},
        {"float", [&] { store.SetFloat("float", 1.0f); }, true},
        {"missing", [] {}, true},
    };
    // The lambdas hold the store by reference and write nothing until called here, just before
    // their own key is read.
    for (const auto& c : cases) {
        c.store();
        EXPECT_EQ(store.GetBool(c.key, true), c.expected) << c.key;
    }
    // SetBool leaves a plain int behind, 1 or 0, which GetInt can read.
    EXPECT_EQ(store.GetInt("setTrue", -1), 1);
    EXPECT_EQ(store.GetInt("setFalse", -1), 0);
    EXPECT_FALSE(store.GetBool("missing"));
}

class PreferenceStoreLongTest : public PreferenceStoreTest,
                                public ::testing::WithParamInterface<int64_t> {};

// SetLong splits the value into two ints under suffixed keys. For -2 the low half is 0xFFFFFFFE,
// read as -2, and the high half is 0xFFFFFFFF, read as -1. For 0x80000000 the low half is the
// smallest int and the high half is 0.
TEST_P(PreferenceStoreLongTest, RoundTripsThroughTwoIntHalves) {
    const int64_t v = GetParam();
    {
        PreferenceStore store(File());
        store.SetLong("best", v);
    }
    PreferenceStore store(File());
    EXPECT_EQ(store.GetLong("best", 12345), v);
    // Going through unsigned makes the shift below fill with zeros and keeps the split a matter of
    // bits, not of sign.
    const auto bits = static_cast<uint64_t>(v);
    EXPECT_EQ(store.GetInt("best_lowBits"), static_cast<int32_t>(static_cast<uint32_t>(bits)));
    EXPECT_EQ(store.GetInt("best_highBits"),
              static_cast<int32_t>(static_cast<uint32_t>(bits >> 32)));
    // Nothing is stored under the plain key, so HasKey does not find a long by its own name.
    EXPECT_FALSE(store.HasKey("best"));
}

// The values crowd around the 32-bit boundary. 0xFFFFFFFF has a low half of -1 and a high half of
// 0, so joining the halves with a sign-extended low half would give -1 instead.
INSTANTIATE_TEST_SUITE_P(Values, PreferenceStoreLongTest,
                         ::testing::Values(int64_t{0}, int64_t{1}, int64_t{-1}, int64_t{-2},
                                           int64_t{0x7FFFFFFF}, int64_t{0x80000000},
                                           int64_t{0xFFFFFFFF}, int64_t{0x100000000},
                                           -int64_t{0x100000000}, int64_t{0x123456789ABCDEF0},
                                           std::numeric_limits<int64_t>::min(),
                                           std::numeric_limits<int64_t>::max()));

TEST_F(PreferenceStoreTest, LongReadsDefaultUnlessBothHalvesAreStored) {
    PreferenceStore store(File());
    EXPECT_EQ(store.GetLong("none", -7), -7);

    // Glueing a lone half to a zero would read -1 as 4294967295.
    store.SetInt("half_lowBits", -1);
    // Started after the read of "none", so just the warning about the lone half is counted.
    LogCapture log;
    EXPECT_EQ(store.GetLong("half", -7), -7);
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"half\""), 1);

    // A half of the wrong type counts as absent, even if its text looks like the right number.
    store.SetString("half_highBits", "-1");
    EXPECT_EQ(store.GetLong("half", -7), -7);
    // With both halves at -1 all 64 bits are set, which is -1 as a long.
    store.SetInt("half_highBits", -1);
    EXPECT_EQ(store.GetLong("half", -7), -1);
}

TEST_F(PreferenceStoreTest, HostileKeysAreStoredVerbatim) {
    // The two keys with a NUL need explicit lengths (3 + 1 + 6 = 10 and 3 + 1 + 5 = 9), or the
    // string constructor would stop at the NUL. Cut off there, both would become "nul" and the
    // later value would replace the earlier. The index in each value exposes such a mix-up.
    const std::string keys[] = {
        "'; DROP TABLE prefs; --",
        "\"quoted\"",
        "semi;colon",
        "a'b",
        "%_*",
        "",
        std::string("nul\0inside", 10),
        std::string("nul\0other", 9),
        "ключ",
    };
    {
        PreferenceStore store(File());
        for (size_t i = 0; i < std::size(keys); ++i)
            store.SetString(keys[i], keys[i] + "!" + std::to_string(i));
    }
    PreferenceStore store(File());
    for (size_t i = 0; i < std::size(keys); ++i) {
        EXPECT_TRUE(store.HasKey(keys[i])) << i;
        EXPECT_EQ(store.GetString(keys[i]), keys[i] + "!" + std::to_string(i)) << i;
    }
    // The part after a NUL is part of the key, not cut off.
    EXPECT_FALSE(store.HasKey("nul"));
    // Deletes by the key that looks like SQL. If its text ran as a statement or a pattern, the
    // other keys would not all survive the loop below.
    store.DeleteKey(keys[0]);
    EXPECT_FALSE(store.HasKey(keys[0]));
    for (size_t i = 1; i < std::size(keys); ++i)
        EXPECT_TRUE(store.HasKey(keys[i])) << i;
}

TEST_F(PreferenceStoreTest, DeleteKeyAndDeleteAllLastAcrossReopen) {
    {
        PreferenceStore store(File());
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.DeleteKey("a");
        // Deleting an unknown key must do nothing, and in particular must not disturb "b".
        store.DeleteKey("never-set");
    }
    {
        PreferenceStore store(File());
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetInt("b"), 2);
        store.DeleteAll();
    }
    PreferenceStore store(File());
    EXPECT_FALSE(store.HasKey("b"));
    // The emptied store must still accept writes.
    store.SetInt("after", 3);
    EXPECT_EQ(store.GetInt("after"), 3);
}

TEST_F(PreferenceStoreTest, WritesSurviveAKilledProcess) {
    // Forks before the parent opens a store, because an SQLite connection must not be carried
    // across a fork.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // No destructor, no close, no flush: the process dies right after the calls return.
        auto* store = new PreferenceStore(File());
        store->SetInt("single", 11);
        {
            // The inner scope ends the batch, and so commits it, before the process is killed.
            auto batch = store->BeginBatch();
            store->SetString("batched", "saved");
            store->SetLong("long", -5);
        }
        // SIGKILL cannot be caught, so no cleanup runs. A normal return would also run the
        // fixture's destructor in the child and delete the folder the parent is about to read.
        kill(getpid(), SIGKILL);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Makes sure the child died by the planned signal. A crash or the fallback exit above would
    // otherwise pass for a valid run.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    PreferenceStore store(File());
    EXPECT_EQ(store.GetInt("single"), 11);
    EXPECT_EQ(store.GetString("batched"), "saved");
    EXPECT_EQ(store.GetLong("long"), -5);
}

TEST_F(PreferenceStoreTest, BatchCommitsWhenTheOutermostEnds) {
    PreferenceStore store(File());
    PreferenceStore other(File());  // another connection sees only committed data
    {
        auto outer = store.BeginBatch();
        store.SetInt("a", 1);
        {
            // The end of a nested batch must not commit: the other connection still sees neither
            // key afterwards.
            auto inner = store.BeginBatch();
            store.SetInt("b", 2);
        }
        EXPECT_EQ(store.GetInt("b"), 2);  // the batch reads its own writes
        EXPECT_FALSE(other.HasKey("a"));
        EXPECT_FALSE(other.HasKey("b"));
        // Moving hands the open batch to the new object without ending it, so "c" still belongs to
        // it. The commit comes when the scope closes, and the moved-from object must not upset it.
        auto moved = std::move(outer);
        store.SetInt("c", 3);
    }
    EXPECT_EQ(other.GetInt("a"), 1);
    EXPECT_EQ(other.GetInt("b"), 2);
    EXPECT_EQ(other.GetInt("c"), 3);
}

TEST_F(PreferenceStoreTest, FailedWritesAreLoggedAndABatchLandsWholeOrNotAtAll) {
    PreferenceStore store(File());
    store.SetInt("coins", 10);
    store.SetString("save", "old");
    // 4 MiB, against a cap of 1 MiB below, so this value cannot fit in the file while small ones
    // can.
    const std::string big(4 << 20, 'x');
    LogCapture log;
    {
        FileSizeLimit full(1 << 20);  // the disk fills up
        store.SetString("save", big);
        EXPECT_GE(log.Count(LogLevel::Error, "\"save\""), 1);
        EXPECT_EQ(store.GetString("save"), "old");

        // Declared after the cap and therefore destroyed before it, so the commit is attempted
        // while the disk is still "full".
        auto batch = store.BeginBatch();
        // This write and "level" would fit on their own. They must vanish together with the
        // oversized one between them.
        store.SetInt("coins", 20);
        store.SetString("save", big);
        store.SetInt("level", 5);
    }
    EXPECT_EQ(store.GetInt("coins"), 10);
    EXPECT_FALSE(store.HasKey("level"));
    EXPECT_EQ(store.GetString("save"), "old");

    // Once there is room again, the store carries on and the file is sound.
    log.Clear();
    store.SetInt("coins", 30);
    // Opened while the first store is still alive, so the 30 it reads has to come from the file.
    PreferenceStore reopened(File());
    EXPECT_EQ(reopened.GetInt("coins"), 30);
    EXPECT_EQ(log.Count(LogLevel::Error, ""), 0);
    EXPECT_TRUE(BrokenCopies().empty());
}

// Ways a preference file can be beyond use; each must be set aside, not reused or deleted.
struct Damage {
    // Becomes part of the test's name, so it may hold only letters and digits.
    const char* name;
    // Called with the parent folder already in place; has to leave a file at the given path.
    std::function<void(const fs::path&)> make;
};

class PreferenceStoreDamageTest : public PreferenceStoreTest,
                                  public ::testing::WithParamInterface<Damage> {};

// Writes 300 values of 200 bytes, 60,000 bytes in all, which takes at least 15 pages of 4096
// bytes. The damages below cut or overwrite well inside that. On return the batch ends first and
// the store closes after it, so the file is complete.
void FillStore(const fs::path& file) {
    PreferenceStore store(file);
    auto batch = store.BeginBatch();
    for (int i = 0; i < 300; ++i)
        store.SetString("key" + std::to_string(i), std::string(200, 'v'));
}

const Damage kDamages[] = {
    {"NotADatabase", [](const fs::path& f) { WriteBytes(f, "{\"coins\": 10} is not SQLite\n"); }},
    {"OverwrittenPage",
     [](const fs::path& f) {
         FillStore(f);
         std::string bytes = ReadBytes(f);
         // Spoils 512 bytes from offset 12288, the start of the fourth 4096-byte page. The file
         // header stays intact, so the damage does not show in the first page.
         for (size_t i = 3 * 4096; i < 3 * 4096 + 512 && i < bytes.size(); ++i)
             bytes[i] = '\x5A';
         WriteBytes(f, bytes);
     }},
    {"Truncated",
     [](const fs::path& f) {
         FillStore(f);
         // Keeps 20,580 bytes: five whole pages and a scrap of the sixth.
         WriteBytes(f, ReadBytes(f).substr(0, 4096 * 5 + 100));
     }},
    {"ForeignTable",
     [](const fs::path& f) {
         RawDatabase db(f);
         // A sound SQLite file, but its table has the expected name and the wrong columns.
         db.Exec("CREATE TABLE prefs (something_else TEXT)");
     }},
};

TEST_P(PreferenceStoreDamageTest, DamagedFileIsSetAsideAndAFreshStoreStarts) {
    // The damage functions write straight to the path, before any store has had a chance to create
    // the folder.
    fs::create_directories(File().parent_path());
    GetParam().make(File());
    const std::string damaged = ReadBytes(File());

    LogCapture log;
    {
        PreferenceStore store(File());
        EXPECT_GE(log.Count(LogLevel::Error, File().string()), 1);
        // FillStore wrote "key1", so finding it would mean the damaged file was still in use.
        EXPECT_FALSE(store.HasKey("key1"));
        store.SetInt("fresh", 1);
    }
    const auto broken = BrokenCopies();
    ASSERT_EQ(broken.size(), 1u);
    // Compares inside EXPECT_TRUE so that a mismatch does not print two whole binary files.
    EXPECT_TRUE(ReadBytes(File().parent_path() / broken[0]) == damaged)
        << "changed before set aside";

    log.Clear();
    PreferenceStore reopened(File());
    EXPECT_EQ(reopened.GetInt("fresh"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, ""), 0);
    // Still one copy: the second start must not set the fresh file aside as well.
    EXPECT_EQ(BrokenCopies().size(), 1u);
}

// The third argument names each case after its damage instead of a bare index.
INSTANTIATE_TEST_SUITE_P(Kinds, PreferenceStoreDamageTest, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferenceStoreTest, ALockedFileIsLeftAloneAndTheSessionRunsInMemory) {
    {
        PreferenceStore store(File());
        store.SetInt("coins", 10);
    }
    RawDatabase holder(File());
    // In WAL mode BEGIN EXCLUSIVE would still let others read. With a rollback journal it keeps
    // readers out too. The switch needs the file to itself, so the store above is closed first.
    ASSERT_EQ(holder.Exec("PRAGMA journal_mode=DELETE"), SQLITE_OK);
    ASSERT_EQ(holder.Exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE"), SQLITE_OK);
    // Taken after the journal mode switch, which may itself rewrite the file header.
    const std::string before = ReadBytes(File());

    LogCapture log;
    {
        PreferenceStore store(File());
        EXPECT_GE(log.Count(LogLevel::Error, File().string()), 1);
        store.SetInt("session", 1);  // still usable, just not saved
        EXPECT_EQ(store.GetInt("session"), 1);
    }
    EXPECT_TRUE(BrokenCopies().empty());
    EXPECT_TRUE(ReadBytes(File()) == before) << "changed while locked";
    holder.Exec("COMMIT; PRAGMA locking_mode=NORMAL");
    holder.Exec("SELECT 1 FROM prefs");  // the exclusive lock goes with the next access

    PreferenceStore store(File());
    // The value from before the lock is intact, and the in-memory session left no trace.
    EXPECT_EQ(store.GetInt("coins"), 10);
    EXPECT_FALSE(store.HasKey("session"));
}

// Damage to single fields of the file header of a real store. Whatever SQLite answers for
// each ("unsupported file format", "file is not a database", ...), the store must be usable for
// good afterwards: either the file still reads, or it is set aside and a fresh file started;
// never a store that runs in memory at every launch and saves nothing again.
struct HeaderDamage {
    const char* name;
    // Counted in bytes from the start of the file, where the new bytes replace the old ones
    // without moving anything.
    size_t offset;
    std::vector<uint8_t> bytes;
    bool setAside;  // SQLite cannot use the file at all
};

class PreferenceStoreHeaderTest : public PreferenceStoreTest,
                                  public ::testing::WithParamInterface<HeaderDamage> {};

TEST_P(PreferenceStoreHeaderTest, AStoreWithADamagedHeaderIsUsableForGood) {
    FillStore(File());
    {
        PreferenceStore store(File());
        store.SetInt("coins", 10);
    }
    std::string bytes = ReadBytes(File());
    const auto& damage = GetParam();
    // Keeps the overwrite below inside the string.
    ASSERT_LT(damage.offset + damage.bytes.size(), bytes.size());
    for (size_t i = 0; i < damage.bytes.size(); ++i)
        bytes[damage.offset + i] = static_cast<char>(damage.bytes[i]);
    WriteBytes(File(), bytes);

    {
        PreferenceStore store(File());
        // An empty text means the store is saving to the file, which rules out a fallback to
        // memory.
        EXPECT_EQ(store.SaveProblem(), "");
        // The old value is expected only where the file is kept; a fresh store does not have it.
        if (!damage.setAside) {
            EXPECT_EQ(store.GetInt("coins"), 10);
        }
        store.SetInt("fresh", 1);
    }
    EXPECT_EQ(BrokenCopies().size(), damage.setAside ? 1u : 0u);
    if (damage.setAside) {
        EXPECT_TRUE(ReadBytes(File().parent_path() / BrokenCopies()[0]) == bytes)
            << "changed before set aside";
    }
    // Started after the recovery, so it shows that the next launch has nothing left to complain
    // about.
    LogCapture log;
    PreferenceStore reopened(File());
    EXPECT_EQ(reopened.GetInt("fresh"), 1) << "saved to the file";
    EXPECT_EQ(reopened.SaveProblem(), "");
    EXPECT_EQ(log.Count(LogLevel::Error, ""), 0);
}

// Multi-byte header fields are big-endian: 0x03, 0x00 at offset 16 is a page size of 768. Offset
// 100 is the first byte after the file header, where the first page's own type stands. The user
// version is free for applications, so changing it leaves the file readable.
const HeaderDamage kHeaderDamages[] = {
    {"Magic", 0, {'X', 'Q'}, true},
    {"PageSizeNotAPowerOfTwo", 16, {0x03, 0x00}, true},
    {"ReadVersionUnknown", 19, {0x09}, true},
    {"WriteVersionUnknown", 18, {0x09}, true},  // SQLite opens it read-only
    {"PayloadFraction", 21, {0x10}, true},
    {"SchemaFormat", 44, {0x00, 0x00, 0x00, 0x09}, true},  // "unsupported file format"
    {"TextEncoding", 56, {0x00, 0x00, 0x00, 0x07}, true},
    {"FirstPageType", 100, {0x00}, true},
    {"UserVersion", 60, {0x12, 0x34, 0x56, 0x78}, false},  // harmless
};

INSTANTIATE_TEST_SUITE_P(Fields, PreferenceStoreHeaderTest, ::testing::ValuesIn(kHeaderDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferenceStoreTest, ABatchCommitSaysWhetherItsWritesAreOnDisk) {
    // Held by pointer so the store can be closed midway, before the raw connection locks the file.
    auto store = std::make_unique<PreferenceStore>(File());
    {
        auto batch = store->BeginBatch();
        store->SetInt("coins", 10);
        {
            auto inner = store->BeginBatch();
            store->SetInt("level", 2);
            // The inner commit answers true while the outer batch is still open, so the outermost
            // answer is the one that speaks for the disk.
            EXPECT_TRUE(inner.Commit());
        }
        EXPECT_TRUE(batch.Commit());
        EXPECT_TRUE(batch.Commit()) << "the same answer again";
    }
    const std::string big(4 << 20, 'x');
    {
        FileSizeLimit full(1 << 20);
        auto batch = store->BeginBatch();
        store->SetInt("coins", 20);
        store->SetString("save", big);
        EXPECT_FALSE(batch.Commit());
        EXPECT_NE(store->SaveProblem(), "");
    }
    // The failed batch is undone as a whole, including the small write that would have fit.
    EXPECT_EQ(store->GetInt("coins"), 10);
    {
        auto batch = store->BeginBatch();
        store->SetInt("coins", 30);
        EXPECT_TRUE(batch.Commit());
        EXPECT_EQ(store->SaveProblem(), "") << "saving works again";
    }
    // Any open connection here would stop the raw one from changing the journal mode and taking
    // the lock.
    store.reset();

    // A store in memory saves nothing, and says so.
    RawDatabase holder(File());
    ASSERT_EQ(holder.Exec("PRAGMA journal_mode=DELETE"), SQLITE_OK);
    ASSERT_EQ(holder.Exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE"), SQLITE_OK);
    PreferenceStore locked(File());
    EXPECT_EQ(locked.SaveProblem(), "another program is using the preference file");
    auto lost = locked.BeginBatch();
    locked.SetInt("coins", 40);
    EXPECT_FALSE(lost.Commit());
    holder.Exec("COMMIT");
}

// A folder the player cannot write (a read-only mount, a folder of another account): the
// saved progress still shows, nothing on disk changes, and the reason is the right one.
TEST_F(PreferenceStoreTest, AReadOnlyFolderIsReadIntoMemoryWithTheReason) {
    {
        PreferenceStore store(File());
        store.SetInt("coins", 4321);
        store.SetString("name", "Zoë");
    }
    const std::string before = ReadBytes(File());
    // As root, this makes the child's account the owner, so the owner permissions set next are the
    // ones that bind it.
    platform::testing::HandOver(_temp.Path());
    // Leaves the folder open for listing and reading, but no file can be created, renamed or
    // deleted in it, which includes SQLite's journal files.
    fs::permissions(File().parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
    // Failures inside the body are recorded in the child, and the parent learns of them only
    // through this result.
    EXPECT_TRUE(platform::testing::RunUnprivileged([&] {
        LogCapture log;
        PreferenceStore store(File());
        EXPECT_EQ(store.GetInt("coins"), 4321);
        EXPECT_EQ(store.GetString("name"), "Zoë");
        EXPECT_EQ(store.SaveProblem(), "no permission to write in the data folder");
        EXPECT_EQ(log.Count(LogLevel::Error, "Device out of space"), 0);
        store.SetInt("coins", 5000);  // this session only
        EXPECT_EQ(store.GetInt("coins"), 5000);
        auto batch = store.BeginBatch();
        store.SetInt("level", 3);
        EXPECT_FALSE(batch.Commit());
    }));
    // Without write permission the fixture could not delete the folder's contents unless run as
    // root, and its cleanup ignores errors.
    fs::permissions(File().parent_path(), fs::perms::owner_all);
    EXPECT_TRUE(ReadBytes(File()) == before) << "changed on disk";
    EXPECT_TRUE(BrokenCopies().empty());
}

}  // namespace
