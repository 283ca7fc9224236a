#pragma once
// Id tokens: "<header>.<payload>.<signature>" in URL-safe base64, the payload {"user_id", "iat",
// "exp"} and the signature HMAC-SHA256 over the first two parts with the server's secret. The
// secret is 32 random bytes made at first start and kept in the data folder with mode 0600; a
// damaged secret file is set aside and a new secret made (old id tokens then fail, and clients
// get new ones with their refresh tokens, which do not depend on it).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace server {

class TokenSigner {
public:
    static constexpr int64_t kLifetimeSeconds = 3600;

    // Throws std::runtime_error when no secret can be read or made.
    TokenSigner(const std::filesystem::path& secretFile,
                const std::function<void(const std::string&)>& log);

    std::string Sign(const std::string& userId, int64_t now) const;

    struct Checked {
        std::string userId;  // empty when refused
        bool expired = false;
    };
    Checked Verify(const std::string& token, int64_t now) const;

private:
    std::string _secret;
};

}  // namespace server
