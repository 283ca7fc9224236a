#pragma once
// The server's one SQLite connection: WAL journal with synchronous=FULL, so a write is on disk
// when its transaction commits and the answer goes out only after that. The HTTP library serves
// requests on a pool of threads; every use of the connection holds its mutex.
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace server {

class Database {
public:
    // A prepared statement, kept by the connection for the next use of the same text and reset
    // when this handle goes out of scope (a text is in use by one handle at a time).
    class Statement {
    public:
        Statement(Database& db, const char* sql);
        ~Statement();
        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;
        Statement& Bind(int index, std::string_view text);
        Statement& Bind(int index, double value);
        Statement& Bind(int index, int64_t value);
        bool Step();  // true while a row is there; throws on an error
        void Run();   // steps to the end
        std::string Text(int column) const;
        double Real(int column) const;
        int64_t Integer(int column) const;
        void Reset();

    private:
        sqlite3* _db;
        sqlite3_stmt* _statement = nullptr;
        bool* _inUse = nullptr;
    };

    // Throws std::runtime_error when the file cannot be opened as a database.
    explicit Database(const std::filesystem::path& file);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void Exec(const char* sql);
    sqlite3* Handle() { return _db; }
    std::mutex& Mutex() { return _mutex; }
    // Runs `work` in one immediate transaction under the mutex; rolls back when it throws.
    void Write(const std::function<void()>& work);

private:
    struct Cached {
        sqlite3_stmt* statement = nullptr;
        bool inUse = false;
    };
    sqlite3* _db = nullptr;
    std::mutex _mutex;
    std::unordered_map<std::string, Cached> _statements;
};

}  // namespace server
