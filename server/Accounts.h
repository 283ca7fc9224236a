#pragma once
// Anonymous accounts: a user id (28 letters and digits) and a refresh token (32 random bytes in
// URL-safe base64) per sign-up. Only the token's SHA-256 is stored, so the database file alone
// does not let anyone act as a player.
#include <optional>
#include <string>

#include "server/Database.h"

namespace server {

class Accounts {
public:
    explicit Accounts(Database& db);

    struct NewAccount {
        std::string userId;
        std::string refreshToken;
    };
    NewAccount Create(int64_t now);
    // The user id the refresh token belongs to.
    std::optional<std::string> UserOf(const std::string& refreshToken);

private:
    Database& _db;
};

}  // namespace server
