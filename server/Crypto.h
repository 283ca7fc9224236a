#pragma once
// The few cryptographic pieces the server needs, over OpenSSL: random bytes for secrets, ids and
// refresh tokens, SHA-256 to store refresh tokens hashed, HMAC-SHA256 to sign id tokens, and the
// URL-safe base64 that tokens travel in.
#include <string>
#include <string_view>

namespace server {

class Crypto {
public:
    // Throws std::runtime_error when the system's random source fails (nothing safe to go on).
    static std::string RandomBytes(size_t count);
    // `length` characters drawn evenly from A-Z, a-z and 0-9.
    static std::string RandomId(size_t length);
    static std::string Sha256Hex(std::string_view data);
    static std::string HmacSha256(std::string_view key, std::string_view data);
    // Constant time for equal lengths, so a signature check tells nothing by its speed.
    static bool SameBytes(std::string_view a, std::string_view b);
    static std::string Base64Url(std::string_view data);  // without padding
    // Nothing but the URL-safe alphabet is accepted; empty on any other character.
    static bool FromBase64Url(std::string_view text, std::string& out);
};

}  // namespace server
