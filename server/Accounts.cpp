/*
 * Creates accounts and finds the user behind a refresh token. The constructor makes the table both
 * methods need, and both hash the token the same way, so the digest serves as the lookup key.
 */
#include "server/Accounts.h"

#include "server/Crypto.h"

namespace server {

Accounts::Accounts(Database& db) : _db(db) {
    _db.Exec(
        "CREATE TABLE IF NOT EXISTS refresh_tokens (hash TEXT PRIMARY KEY, user_id TEXT NOT NULL, "
        "created INTEGER NOT NULL) WITHOUT ROWID");
}

Accounts::NewAccount Accounts::Create(int64_t now) {
    NewAccount account{Crypto::RandomId(28), Crypto::Base64Url(Crypto::RandomBytes(32))};
    _db.Write([&] {
        Database::Statement(
            _db, "INSERT INTO refresh_tokens (hash, user_id, created) VALUES (?1, ?2, ?3)")
            .Bind(1, Crypto::Sha256Hex(account.refreshToken))
            .Bind(2, account.userId)
            .Bind(3, now)
            .Run();
    });
    return account;
}

std::optional<std::string> Accounts::UserOf(const std::string& refreshToken) {
    // Declared before the statement, so the statement is reset and released while the mutex is
    // still held.
    std::lock_guard lock(_db.Mutex());
    Database::Statement select(_db, "SELECT user_id FROM refresh_tokens WHERE hash = ?1");
    if (!select.Bind(1, Crypto::Sha256Hex(refreshToken)).Step()) return std::nullopt;
    return select.Text(0);
}

}  // namespace server
