#pragma once
// The game's persistent key-value store, one SQLite file. Each value has a type (int, float
// or string); a getter of another type returns its default, and a setter replaces value and
// type. Every write outside a batch is its own durable transaction (WAL, synchronous=FULL), so
// a killed process keeps every write that returned. Nothing here throws: failures are logged
// and reads fall back to their defaults. One thread only.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class PreferenceStore {
public:
    // Opens or creates the file, creating its folders. A file that SQLite cannot open as a
    // store (not a database, a damaged header, a failed integrity check, a table of another
    // shape) is set aside as "<name>.broken-YYYYMMDD-HHMMSS" (error logged) and a fresh store
    // started. When the file cannot be reached for writing (a read-only or full device, a
    // folder we may not write) the store runs in memory for this session on a copy of what the
    // file holds, so the saved progress still shows; a database another process keeps locked
    // gives an empty store in memory. Either way an error is logged, SaveProblem says why, and
    // the file is left untouched.
    explicit PreferenceStore(std::filesystem::path file);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    int GetInt(std::string_view key, int def = 0) const;
    void SetInt(std::string_view key, int v);
    float GetFloat(std::string_view key, float def = 0) const;
    // NaN is kept as NaN (SQLite has none; we store it as NULL), without its sign or payload.
    void SetFloat(std::string_view key, float v);
    std::string GetString(std::string_view key, std::string_view def = "") const;
    void SetString(std::string_view key, std::string_view v);
    bool HasKey(std::string_view key) const;
    // Whether the store holds no key at all (a first launch on this data folder).
    bool IsEmpty() const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Stored as the int 1 or 0; true only when the stored int is exactly 1.
    bool GetBool(std::string_view key, bool def = false) const;
    void SetBool(std::string_view key, bool v);

    // Stored as the ints key + "_lowBits" (low 32 bits) and key + "_highBits" (high 32 bits),
    // both written in one transaction. GetLong returns def unless both are ints; a lone half
    // (written by hand or by other code) is logged and not glued to a made-up other half.
    // HasKey and DeleteKey see only the two halves, not key itself.
    int64_t GetLong(std::string_view key, int64_t def = 0) const;
    void SetLong(std::string_view key, int64_t v);

    // One transaction for many writes, committed when the last open batch ends; a batch begun
    // inside another joins it. Reads inside see the batch's writes. If any write in it fails,
    // the whole batch is rolled back (logged), so a save never lands half-written. A batch must
    // not outlive its store.
    //
    // Commit() ends the batch and says whether its writes are on disk: false when a write in it
    // failed, when the commit failed, or when the store runs in memory; for a batch inside
    // another, whether nothing has failed so far (the outermost decides). A batch that ends
    // without Commit() commits all the same in its destructor, with any failure only logged.
    class Batch {
    public:
        Batch(Batch&& other) noexcept : _store(other._store), _committed(other._committed) {
            other._store = nullptr;
        }
        Batch& operator=(Batch&&) = delete;
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        ~Batch();

        // Later calls give the same answer.
        [[nodiscard]] bool Commit();

    private:
        friend class PreferenceStore;
        explicit Batch(PreferenceStore* store) : _store(store) {}
        PreferenceStore* _store;
        bool _committed = false;
    };
    Batch BeginBatch();

    // "" while writes reach the file; otherwise why they cannot ("the data folder is on a
    // read-only file system", "the device is out of space", ...), for the game to tell the
    // player that progress cannot be saved. A later write that reaches the file clears it.
    const std::string& SaveProblem() const { return _saveProblem; }

    const std::filesystem::path& File() const { return _file; }

private:
    enum class Type { Int = 0, Float = 1, String = 2 };
    enum class OpenResult { Ok, Broken, Unusable };

    // Opens `where` (":memory:" for a store in memory, filled from copyOf when given).
    OpenResult Open(const std::string& where, const std::filesystem::path* copyOf,
                    std::string& why);
    int CopyReadOnly(const std::filesystem::path& file);
    void Close(bool keepWal);
    bool SetAsideBrokenFile();
    struct Value;
    void Write(std::string_view key, const Value& value);
    void Remove(sqlite3_stmt* statement, std::string_view key);
    bool Step(sqlite3_stmt* statement, std::string_view what) const;
    bool Execute(const char* sql);
    bool BatchLost();
    // Notes a write's outcome for the batch and for SaveProblem.
    void Written(bool ok);
    bool EndBatch();
    // Leaves _select on the row of key when it holds a value of the type; false otherwise.
    bool Select(std::string_view key, Type type) const;

    // The value stored under key, or nothing when it is missing, of another type or unreadable.
    std::optional<int> ReadInt(std::string_view key) const;
    std::optional<float> ReadFloat(std::string_view key) const;
    std::optional<std::string> ReadString(std::string_view key) const;

    std::filesystem::path _file;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _select = nullptr;
    sqlite3_stmt* _exists = nullptr;
    sqlite3_stmt* _any = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    sqlite3_stmt* _deleteAll = nullptr;
    int _batchDepth = 0;
    bool _inTransaction = false;
    bool _batchFailed = false;
    bool _inMemory = false;  // the file is not used this session
    int _openCode = 0;       // SQLite's answer when the file could not be opened
    std::string _saveProblem;
};

}  // namespace platform
