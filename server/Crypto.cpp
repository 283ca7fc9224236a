/*
 * Wraps OpenSSL's random, digest and HMAC calls and adds a base64 coder of its own. Raw bytes
 * travel in std::string and may contain zeros, so lengths come from size() rather than a
 * terminator. RandomId and both base64 directions share one alphabet.
 */
#include "server/Crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <array>
#include <stdexcept>

namespace server {
namespace {
// The order matters: a character's position is its six-bit base64 value, and RandomId draws from
// the first 62, so the two signs must stay last.
constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
}

std::string Crypto::RandomBytes(size_t count) {
    std::string bytes(count, '\0');
    if (count > 0 &&
        RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(count)) != 1)
        throw std::runtime_error("the system's random source failed");
    return bytes;
}

std::string Crypto::RandomId(size_t length) {
    std::string id;
    while (id.size() < length) {
        for (const char c : RandomBytes(length)) {
            // 62 letters and digits: bytes from 248 up would favour the first few, so they go.
            const auto value = static_cast<unsigned char>(c);
            // 248 is 4 * 62, so each remainder comes from exactly four byte values. Dropped bytes
            // may call for another batch, and the size check keeps that one from overfilling the
            // id.
            if (value < 248 && id.size() < length) id.push_back(kAlphabet[value % 62]);
        }
    }
    return id;
}

std::string Crypto::Sha256Hex(std::string_view data) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    EVP_Digest(data.data(), data.size(), digest.data(), &size, EVP_sha256(), nullptr);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    // The digest's 32 bytes become 64 characters, high half first.
    for (unsigned int i = 0; i < size; ++i) {
        hex.push_back(kHex[digest[i] >> 4]);
        hex.push_back(kHex[digest[i] & 15]);
    }
    return hex;
}

std::string Crypto::HmacSha256(std::string_view key, std::string_view data) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> mac{};
    unsigned int size = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char*>(data.data()), data.size(), mac.data(), &size);
    return std::string(reinterpret_cast<const char*>(mac.data()), size);
}

bool Crypto::SameBytes(std::string_view a, std::string_view b) {
    // Sizes are compared first because CRYPTO_memcmp reads a.size() bytes from both sides.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string Crypto::Base64Url(std::string_view data) {
    std::string out;
    size_t i = 0;
    // Three bytes make 24 bits, written as four characters from the top: "Man" becomes "TWFu".
    for (; i + 2 < data.size(); i += 3) {
        const unsigned v = static_cast<unsigned char>(data[i]) << 16 |
                           static_cast<unsigned char>(data[i + 1]) << 8 |
                           static_cast<unsigned char>(data[i + 2]);
        for (int shift = 18; shift >= 0; shift -= 6)
            out.push_back(kAlphabet[(v >> shift) & 63]);
    }
    const size_t rest = data.size() - i;
    // One byte left over gives two characters, two give three, so 32 bytes come to 40 + 3 = 43.
    if (rest > 0) {
        unsigned v = static_cast<unsigned char>(data[i]) << 16;
        if (rest == 2) v |= static_cast<unsigned char>(data[i + 1]) << 8;
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        if (rest == 2) out.push_back(kAlphabet[(v >> 6) & 63]);
    }
    return out;
}

bool Crypto::FromBase64Url(std::string_view text, std::string& out) {
    out.clear();
    // A single character left over carries six bits, too few for a byte.
    if (text.size() % 4 == 1) return false;
    unsigned value = 0;
    int bits = 0;
    for (const char c : text) {
        const size_t index = kAlphabet.find(c);
        if (index == std::string_view::npos) return false;
        // At most 12 bits are pending at a time, so masking to 24 loses nothing. For "TQ" the
        // value is 19 * 64 + 16 = 1232, and shifting out the 4 spare bits leaves 77, "M".
        value = (value << 6 | static_cast<unsigned>(index)) & 0xFFFFFF;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((value >> bits) & 0xFF));
        }
    }
    return true;
}

}  // namespace server
