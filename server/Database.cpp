/*
 * Wraps one SQLite connection and keeps its prepared statements cached by their SQL text. A
 * Statement borrows a cached entry for its own lifetime: bind, step, read columns, and the
 * destructor hands it back reset. Write runs work as one transaction with the mutex held; readers
 * outside it lock the mutex themselves. SQLite errors from preparing, stepping or Exec are thrown
 * as std::runtime_error.
 */
#include "server/Database.h"

#include <stdexcept>

namespace server {
namespace {
[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
    throw std::runtime_error(what + ": " + sqlite3_errmsg(db));
}
}  // namespace

Database::Statement::Statement(Database& db, const char* sql) : _db(db._db) {
    Cached& cached = db._statements[sql];
    // Two users of one entry would reset each other's rows and bindings.
    if (cached.inUse) throw std::logic_error(std::string("a statement is in use twice: ") + sql);
    if (!cached.statement &&
        sqlite3_prepare_v2(_db, sql, -1, &cached.statement, nullptr) != SQLITE_OK) {
        db._statements.erase(sql);
        Fail(_db, "cannot prepare a statement");
    }
    _statement = cached.statement;
    // Points into the cache entry, which therefore has to stay in place while this object lives.
    _inUse = &cached.inUse;
    *_inUse = true;
}
// Runs after a throwing Step as well, so a failed statement can be used again.
Database::Statement::~Statement() {
    Reset();
    *_inUse = false;
}

Database::Statement& Database::Statement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so a temporary, such as the hash Accounts
    // binds, may go at once. Parameters count from 1, columns from 0.
    sqlite3_bind_text(_statement, index, text.data(), static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
    return *this;
}
Database::Statement& Database::Statement::Bind(int index, double value) {
    sqlite3_bind_double(_statement, index, value);
    return *this;
}
Database::Statement& Database::Statement::Bind(int index, int64_t value) {
    sqlite3_bind_int64(_statement, index, value);
    return *this;
}
bool Database::Statement::Step() {
    const int result = sqlite3_step(_statement);
    if (result == SQLITE_ROW) return true;
    if (result == SQLITE_DONE) return false;
    Fail(_db, "a statement failed");
}
void Database::Statement::Run() {
    while (Step()) {
    }
    Reset();
}
std::string Database::Statement::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
    // SQL NULL reads as an empty string. The byte count is asked for after the text, so it matches
    // the UTF-8 form.
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(_statement, column)))
                : std::string();
}
double Database::Statement::Real(int column) const {
    return sqlite3_column_double(_statement, column);
}
int64_t Database::Statement::Integer(int column) const {
    return sqlite3_column_int64(_statement, column);
}
void Database::Statement::Reset() {
    sqlite3_reset(_statement);
    // sqlite3_reset keeps the bound values, which would otherwise leak into the next use.
    sqlite3_clear_bindings(_statement);
}

// NOMUTEX: every use already holds this object's mutex, so SQLite's own locking would only cost.
Database::Database(const std::filesystem::path& file) {
    if (sqlite3_open_v2(file.c_str(), &_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // The message belongs to the connection, so it is copied before closing.
        const std::string message = _db ? sqlite3_errmsg(_db) : "out of memory";
        sqlite3_close(_db);
        throw std::runtime_error("cannot open " + file.string() + ": " + message);
    }
    try {
        Exec("PRAGMA journal_mode=WAL");
        Exec("PRAGMA synchronous=FULL");
        Exec("PRAGMA busy_timeout=5000");
    } catch (...) {
        // The destructor does not run when the constructor throws, so the connection is closed
        // here.
        sqlite3_close(_db);
        throw;
    }
}

Database::~Database() {
    // sqlite3_close refuses to close while prepared statements remain.
    for (auto& [sql, cached] : _statements)
        sqlite3_finalize(cached.statement);
    sqlite3_close(_db);
}

void Database::Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error(std::string("database: ") + message);
    }
}

void Database::Write(const std::function<void()>& work) {
    std::lock_guard lock(_mutex);
    // Takes the write lock at the start, rather than at the first write inside work.
    Exec("BEGIN IMMEDIATE");
    try {
        work();
        Exec("COMMIT");
    } catch (...) {
        // Not through Exec, whose own exception would replace the one being passed on.
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

}  // namespace server
