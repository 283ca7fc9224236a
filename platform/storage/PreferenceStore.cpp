#include "platform/storage/PreferenceStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <limits>
#include <system_error>
#include <variant>

#include "platform/core/Log.h"
#include "platform/storage/MoveFileAside.h"
#include "platform/storage/WriteError.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Long enough to ride out another game window saving, short enough not to freeze a frame loop
// for long when something keeps the file locked.
constexpr int kBusyTimeoutMs = 500;

constexpr const char* kSchema =
    "CREATE TABLE prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL,"
    " value)";

std::string Quote(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}

// A zero-length view may carry a null pointer, which SQLite would store as NULL, not "".
const char* Bytes(std::string_view s) {
    return s.data() != nullptr ? s.data() : "";
}

int BindText(sqlite3_stmt* statement, int index, std::string_view s) {
    // Bindings are cleared before the bytes go away, so SQLite need not copy them.
    return sqlite3_bind_text64(statement, index, Bytes(s), s.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Leaves a statement ready for its next use whichever way the current one ends.
class StatementReset {
public:
    explicit StatementReset(sqlite3_stmt* statement) : _statement(statement) {}
    ~StatementReset() {
        if (_statement == nullptr) return;
        sqlite3_reset(_statement);
        sqlite3_clear_bindings(_statement);
    }
    StatementReset(const StatementReset&) = delete;
    StatementReset& operator=(const StatementReset&) = delete;

private:
    sqlite3_stmt* _statement;
};

// Trouble reaching the file (locks, permissions, a read-only or full device, I/O), as opposed
// to a file that SQLite cannot use as a store however it is reached: that is damage, whatever
// the code ("unsupported file format" for a damaged header is a plain SQLITE_ERROR).
bool IsTroubleReaching(int rc) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_READONLY:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_NOMEM:
        case SQLITE_AUTH:
        case SQLITE_INTERRUPT:
        case SQLITE_NOLFS:
            return true;
        default:
            return false;
    }
}

bool IsLock(int rc) {
    return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

// Why the file cannot be written, for the player: the system's errno when SQLite kept one, else
// what the SQLite code says.
std::string SaveReason(int rc, int systemError, const std::string& message, const fs::path& file) {
    if (systemError != 0) return WriteErrorReason(systemError);
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    switch (rc & 0xff) {
        case SQLITE_FULL:
            return WriteErrorReason(ENOSPC);
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
            // SQLite needs to create its log beside the file, so the folder comes first.
            if (::access(folder.c_str(), W_OK) != 0) return WriteErrorReason(errno);
            if (::access(file.c_str(), W_OK) != 0) return WriteErrorReason(errno);
            return (rc & 0xff) == SQLITE_READONLY ? "the preference file is read-only"
                                                  : WriteErrorReason(EACCES);
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "another program is using the preference file";
        default:
            return message;
    }
}

// A file name as a SQLite URI path: the characters that end or escape a path are encoded.
std::string UriPath(const fs::path& file) {
    std::string out;
    for (const char c : file.string()) {
        if (c == '%' || c == '?' || c == '#') {
            static const char* hex = "0123456789ABCDEF";
            out += '%';
            out += hex[(static_cast<unsigned char>(c) >> 4) & 0xF];
            out += hex[static_cast<unsigned char>(c) & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

std::string Suffixed(std::string_view key, std::string_view suffix) {
    std::string out(key);
    out += suffix;
    return out;
}

}  // namespace

struct PreferenceStore::Value {
    Type type;
    std::variant<int, float, std::string_view> data;
};

PreferenceStore::PreferenceStore(fs::path file) : _file(std::move(file)) {
    std::error_code ec;
    if (_file.has_parent_path()) fs::create_directories(_file.parent_path(), ec);
    if (ec)
        Log::Error("preferences: cannot create folder for " + _file.string() + ": " + ec.message());

    std::string why;
    OpenResult result = Open(_file.string(), nullptr, why);
    if (result == OpenResult::Broken) {
        Log::Error("preferences: " + _file.string() + " is damaged (" + why + ")");
        Close(true);
        if (SetAsideBrokenFile()) {
            result = Open(_file.string(), nullptr, why);
        } else {
            result = OpenResult::Unusable;
            why = "the damaged file could not be set aside";
            _saveProblem = why;
        }
    }
    if (result == OpenResult::Ok) {
        _saveProblem.clear();  // a damaged file set aside is no problem for saving
        return;
    }

    if (_saveProblem.empty()) _saveProblem = why;
    Log::Error("preferences: cannot use " + _file.string() + " (" + why +
               "); this session's preferences will not be saved");
    Close(false);
    _inMemory = true;
    // What is saved is still the player's: a folder that cannot be written (read-only, full,
    // not ours) is read into memory, so the game shows the progress it cannot add to. A file
    // another program holds locked is left alone.
    if (result == OpenResult::Unusable && !IsLock(_openCode) && fs::exists(_file, ec)) {
        if (Open(":memory:", &_file, why) == OpenResult::Ok) {
            Log::Warning("preferences: read " + _file.string() + " into memory without writing it");
            return;
        }
        Log::Error("preferences: cannot read " + _file.string() + " either (" + why + ")");
        Close(false);
    }
    if (Open(":memory:", nullptr, why) != OpenResult::Ok) {
        Log::Error("preferences: no store at all (" + why + ")");
        Close(false);
    }
}

PreferenceStore::~PreferenceStore() {
    // Batches still open here are a caller's bug; their writes were acknowledged, so keep them.
    if (_inTransaction && !_batchFailed) Execute("COMMIT");
    Close(false);
}

PreferenceStore::OpenResult PreferenceStore::Open(const std::string& where, const fs::path* copyOf,
                                                  std::string& why) {
    const bool inMemory = where == ":memory:";
    int rc =
        sqlite3_open_v2(where.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    const auto failed = [&](int code) {
        why = _db != nullptr ? sqlite3_errmsg(_db) : sqlite3_errstr(code);
        if (!inMemory) {
            _openCode = code;
            _saveProblem =
                SaveReason(code, _db != nullptr ? sqlite3_system_errno(_db) : 0, why, _file);
        }
        return IsTroubleReaching(code) ? OpenResult::Unusable : OpenResult::Broken;
    };
    if (rc != SQLITE_OK) return failed(rc);
    sqlite3_busy_timeout(_db, kBusyTimeoutMs);
    if (copyOf != nullptr && (rc = CopyReadOnly(*copyOf)) != SQLITE_OK) {
        why = sqlite3_errstr(rc);
        return OpenResult::Unusable;
    }

    // Reads the single-row answer of a pragma.
    const auto pragma = [&](const char* sql, std::string& answer) {
        sqlite3_stmt* statement = nullptr;
        int code = sqlite3_prepare_v2(_db, sql, -1, &statement, nullptr);
        if (code == SQLITE_OK) {
            code = sqlite3_step(statement);
            if (code == SQLITE_ROW) {
                const auto* text = sqlite3_column_text(statement, 0);
                answer = text != nullptr ? reinterpret_cast<const char*>(text) : "";
                code = SQLITE_OK;
            } else if (code == SQLITE_DONE) {
                code = SQLITE_OK;
            }
        }
        sqlite3_finalize(statement);
        return code;
    };

    std::string answer;
    if (rc = pragma("PRAGMA integrity_check", answer); rc != SQLITE_OK) return failed(rc);
    if (answer != "ok") {
        why = "integrity check: " + answer;
        return OpenResult::Broken;
    }
    // SQLite opens a file whose header names a format it cannot write as read-only; unless the
    // file system is what refuses, that file can never be saved to again.
    if (!inMemory && sqlite3_db_readonly(_db, "main") == 1) {
        if (::access(where.c_str(), W_OK) == 0 &&
            ::access(_file.parent_path().c_str(), W_OK) == 0) {
            why = "its header does not let SQLite write it";
            return OpenResult::Broken;
        }
        return failed(SQLITE_READONLY);
    }
    // An existing table must be ours before anything about the file is changed, so that a
    // foreign file is set aside exactly as it was.
    const auto prepare = [&]() {
        const struct {
            sqlite3_stmt** statement;
            const char* sql;
        } statements[] = {
            {&_select, "SELECT type, value FROM prefs WHERE key = ?1"},
            {&_exists, "SELECT 1 FROM prefs WHERE key = ?1"},
            {&_any, "SELECT 1 FROM prefs LIMIT 1"},
            {&_upsert,
             "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"
             " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"},
            {&_delete, "DELETE FROM prefs WHERE key = ?1"},
            {&_deleteAll, "DELETE FROM prefs"},
        };
        for (const auto& s : statements) {
            const int code =
                sqlite3_prepare_v3(_db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.statement, nullptr);
            if (code != SQLITE_OK) return code;
        }
        return SQLITE_OK;
    };
    const auto misshapen = [&](int code) {
        // A "prefs" table of another shape: not a file of ours.
        const OpenResult result = failed(code);
        return (code & 0xff) == SQLITE_ERROR ? OpenResult::Broken : result;
    };
    if (rc = pragma("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'",
                    answer);
        rc != SQLITE_OK) {
        return failed(rc);
    }
    const bool existing = answer != "0";
    if (existing && (rc = prepare()) != SQLITE_OK) return misshapen(rc);

    if (!inMemory) {
        // WAL with a full sync on every commit: a write that returned survives a killed process
        // and a power cut. Where WAL is unavailable the rollback journal is just as durable.
        if (rc = pragma("PRAGMA journal_mode=WAL", answer); rc != SQLITE_OK) return failed(rc);
        if (answer != "wal") Log::Warning("preferences: journal mode " + answer + ", not wal");
        if (rc = pragma("PRAGMA synchronous=FULL", answer); rc != SQLITE_OK) return failed(rc);
    }
    if (!existing) {
        if (rc = sqlite3_exec(_db, kSchema, nullptr, nullptr, nullptr); rc != SQLITE_OK) {
            return failed(rc);
        }
        if ((rc = prepare()) != SQLITE_OK) return failed(rc);
    }
    return OpenResult::Ok;
}

int PreferenceStore::CopyReadOnly(const fs::path& file) {
    // Immutable: a folder we may not write has no room for the lock and index files either.
    const std::string uri = "file:" + UriPath(file) + "?mode=ro&immutable=1";
    sqlite3* source = nullptr;
    int rc = sqlite3_open_v2(uri.c_str(), &source, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(_db, "main", source, "main");
        if (backup == nullptr) {
            rc = sqlite3_errcode(_db);
        } else {
            rc = sqlite3_backup_step(backup, -1);
            sqlite3_backup_finish(backup);
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
        }
    }
    sqlite3_close_v2(source);
    return rc;
}

void PreferenceStore::Close(bool keepWal) {
    for (sqlite3_stmt** s : {&_select, &_exists, &_any, &_upsert, &_delete, &_deleteAll}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (_db == nullptr) return;
    // A damaged file is set aside with its write-ahead log as it was, for whoever rescues it.
    if (keepWal) sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close_v2(_db);
    _db = nullptr;
    _inTransaction = false;
}

bool PreferenceStore::SetAsideBrokenFile() {
    const auto aside = MoveFileAside(_file);
    if (!aside) return false;
    // The log and journal belong to the damaged file; left here, SQLite would replay them into
    // the fresh one. The shared-memory index is rebuilt from the log, so it can go.
    std::error_code ec;
    for (const char* companion : {"-wal", "-journal"}) {
        fs::path from = _file;
        from += companion;
        fs::path to = *aside;
        to += companion;
        if (fs::exists(from, ec)) fs::rename(from, to, ec);
        if (ec) {
            Log::Error("preferences: cannot set aside " + from.string() + ": " + ec.message());
            return false;
        }
    }
    fs::path shm = _file;
    shm += "-shm";
    fs::remove(shm, ec);
    Log::Error("preferences: set " + _file.string() + " aside as " + aside->string() +
               " and started a fresh store");
    return true;
}

bool PreferenceStore::Step(sqlite3_stmt* statement, std::string_view what) const {
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
    Log::Error("preferences: " + std::string(what) + " failed: " + sqlite3_errmsg(_db));
    return false;
}

bool PreferenceStore::Execute(const char* sql) {
    if (_db == nullptr) return false;
    if (sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    Log::Error(std::string("preferences: ") + sql + " failed: " + sqlite3_errmsg(_db));
    return false;
}

bool PreferenceStore::BatchLost() {
    // SQLite may roll a transaction back by itself (a full disk, for one). A write after that
    // would commit on its own, outside the batch it belongs to, so it is refused instead.
    if (!_inTransaction || sqlite3_get_autocommit(_db) == 0) return false;
    _batchFailed = true;
    return true;
}

void PreferenceStore::Write(std::string_view key, const Value& value) {
    const std::string what = "write of " + Quote(key);
    bool ok = false;
    if (BatchLost()) {
        Log::Error("preferences: " + what + " refused: its batch was already rolled back");
    } else if (_upsert != nullptr) {
        StatementReset reset(_upsert);
        int rc = BindText(_upsert, 1, key);
        if (rc == SQLITE_OK) rc = sqlite3_bind_int(_upsert, 2, static_cast<int>(value.type));
        if (rc == SQLITE_OK) {
            if (const int* i = std::get_if<int>(&value.data)) {
                rc = sqlite3_bind_int(_upsert, 3, *i);
            } else if (const float* f = std::get_if<float>(&value.data)) {
                // SQLite turns NaN into NULL; ReadFloat turns it back.
                rc = sqlite3_bind_double(_upsert, 3, static_cast<double>(*f));
            } else {
                rc = BindText(_upsert, 3, std::get<std::string_view>(value.data));
            }
        }
        if (rc != SQLITE_OK) {
            Log::Error("preferences: " + what + " failed: " + sqlite3_errstr(rc));
        } else {
            ok = Step(_upsert, what);
        }
    } else {
        Log::Error("preferences: " + what + " failed: no store");
    }
    Written(ok);
}

void PreferenceStore::Written(bool ok) {
    if (!ok) {
        if (_batchDepth > 0) _batchFailed = true;
        if (!_inMemory && _db != nullptr) {
            _saveProblem = SaveReason(sqlite3_errcode(_db), sqlite3_system_errno(_db),
                                      sqlite3_errmsg(_db), _file);
        }
    } else if (!_inMemory && _batchDepth == 0) {
        _saveProblem.clear();  // on disk: saving works again
    }
}

void PreferenceStore::Remove(sqlite3_stmt* statement, std::string_view key) {
    if (statement == nullptr) {
        Log::Error("preferences: delete failed: no store");
        return;
    }
    const std::string what =
        statement == _delete ? "delete of " + Quote(key) : "delete of all keys";
    if (BatchLost()) {
        Log::Error("preferences: " + what + " refused: its batch was already rolled back");
        return;
    }
    StatementReset reset(statement);
    bool ok = statement != _delete || BindText(statement, 1, key) == SQLITE_OK;
    ok = ok && Step(statement, what);
    Written(ok);
}

bool PreferenceStore::Select(std::string_view key, Type type) const {
    if (_select == nullptr) return false;
    if (BindText(_select, 1, key) != SQLITE_OK) return false;
    if (!Step(_select, "read of " + Quote(key))) return false;
    return sqlite3_data_count(_select) > 0 &&
           sqlite3_column_int(_select, 0) == static_cast<int>(type);
}

std::optional<int> PreferenceStore::ReadInt(std::string_view key) const {
    StatementReset reset(_select);
    if (!Select(key, Type::Int) || sqlite3_column_type(_select, 1) != SQLITE_INTEGER) {
        return std::nullopt;
    }
    const sqlite3_int64 v = sqlite3_column_int64(_select, 1);
    // Only a hand-edited file (or another program) holds more than an int here: a counter read
    // as the nearest value an int holds keeps the most a player can have, never a wrapped one.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
        const int nearest =
            v < 0 ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
        Log::Warning("preferences: the value " + std::to_string(v) + " under " + Quote(key) +
                     " is out of range for an int; read as " + std::to_string(nearest));
        return nearest;
    }
    return static_cast<int>(v);
}

std::optional<float> PreferenceStore::ReadFloat(std::string_view key) const {
    StatementReset reset(_select);
    if (!Select(key, Type::Float)) return std::nullopt;
    switch (sqlite3_column_type(_select, 1)) {
        case SQLITE_NULL:
            return std::numeric_limits<float>::quiet_NaN();
        case SQLITE_FLOAT:
        case SQLITE_INTEGER:
            return static_cast<float>(sqlite3_column_double(_select, 1));
        default:
            return std::nullopt;
    }
}

std::optional<std::string> PreferenceStore::ReadString(std::string_view key) const {
    StatementReset reset(_select);
    if (!Select(key, Type::String) || sqlite3_column_type(_select, 1) != SQLITE_TEXT) {
        return std::nullopt;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_select, 1));
    const int size = sqlite3_column_bytes(_select, 1);
    return text != nullptr ? std::string(text, static_cast<size_t>(size)) : std::string();
}

int PreferenceStore::GetInt(std::string_view key, int def) const {
    return ReadInt(key).value_or(def);
}

void PreferenceStore::SetInt(std::string_view key, int v) {
    Write(key, {Type::Int, v});
}

float PreferenceStore::GetFloat(std::string_view key, float def) const {
    return ReadFloat(key).value_or(def);
}

void PreferenceStore::SetFloat(std::string_view key, float v) {
    Write(key, {Type::Float, v});
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view def) const {
    auto v = ReadString(key);
    return v ? std::move(*v) : std::string(def);
}

void PreferenceStore::SetString(std::string_view key, std::string_view v) {
    Write(key, {Type::String, v});
}

bool PreferenceStore::HasKey(std::string_view key) const {
    if (_exists == nullptr) return false;
    StatementReset reset(_exists);
    if (BindText(_exists, 1, key) != SQLITE_OK) return false;
    return Step(_exists, "lookup of " + Quote(key)) && sqlite3_data_count(_exists) > 0;
}

bool PreferenceStore::IsEmpty() const {
    if (_any == nullptr) return true;
    StatementReset reset(_any);
    return !(Step(_any, "lookup of any key") && sqlite3_data_count(_any) > 0);
}

void PreferenceStore::DeleteKey(std::string_view key) {
    Remove(_delete, key);
}

void PreferenceStore::DeleteAll() {
    Remove(_deleteAll, {});
}

bool PreferenceStore::GetBool(std::string_view key, bool def) const {
    const auto v = ReadInt(key);
    return v ? *v == 1 : def;
}

void PreferenceStore::SetBool(std::string_view key, bool v) {
    SetInt(key, v ? 1 : 0);
}

int64_t PreferenceStore::GetLong(std::string_view key, int64_t def) const {
    const auto low = ReadInt(Suffixed(key, "_lowBits"));
    const auto high = ReadInt(Suffixed(key, "_highBits"));
    if (low && high) {
        const uint64_t bits = (static_cast<uint64_t>(static_cast<uint32_t>(*high)) << 32) |
                              static_cast<uint32_t>(*low);
        return static_cast<int64_t>(bits);
    }
    if (low || high) {
        Log::Warning("preferences: only one half of the long " + Quote(key) + " is stored");
    }
    return def;
}

void PreferenceStore::SetLong(std::string_view key, int64_t v) {
    const auto bits = static_cast<uint64_t>(v);
    // Both halves or neither: a torn pair would read as a wrong number.
    Batch batch = BeginBatch();
    SetInt(Suffixed(key, "_lowBits"), static_cast<int>(static_cast<uint32_t>(bits)));
    SetInt(Suffixed(key, "_highBits"), static_cast<int>(static_cast<uint32_t>(bits >> 32)));
    (void)batch.Commit();  // a failure is logged; the caller has no answer to give
}

PreferenceStore::Batch PreferenceStore::BeginBatch() {
    if (_batchDepth++ == 0) {
        _batchFailed = false;
        if (_db != nullptr) {
            // IMMEDIATE takes the write lock now, so no write inside can fail for want of it.
            _inTransaction = Execute("BEGIN IMMEDIATE");
            if (!_inTransaction) Log::Error("preferences: batch runs as single writes");
        }
    }
    return Batch(this);
}

bool PreferenceStore::EndBatch() {
    if (--_batchDepth > 0) return !_batchFailed && !_inMemory;
    if (!_inTransaction) return !_batchFailed && !_inMemory && _db != nullptr;
    _inTransaction = false;
    if (sqlite3_get_autocommit(_db) != 0) {
        // SQLite already rolled back, as it may on a full disk.
        Log::Error("preferences: batch was rolled back by SQLite; its writes are lost");
        return false;
    }
    if (_batchFailed) {
        Execute("ROLLBACK");
        Log::Error("preferences: a write in the batch failed; rolled back the whole batch");
        return false;
    }
    if (!Execute("COMMIT")) {
        Written(false);
        Execute("ROLLBACK");
        Log::Error("preferences: batch could not be committed; its writes are lost");
        return false;
    }
    if (!_inMemory) _saveProblem.clear();
    return !_inMemory;
}

bool PreferenceStore::Batch::Commit() {
    if (_store != nullptr) {
        _committed = _store->EndBatch();
        _store = nullptr;
    }
    return _committed;
}

PreferenceStore::Batch::~Batch() {
    if (_store != nullptr) _store->EndBatch();
}

}  // namespace platform
