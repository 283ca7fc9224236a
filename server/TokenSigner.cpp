/*
 * Issues and checks signed tokens with one secret that is loaded or created when the object is
 * built. Sign and Verify share that secret and the fixed header, and both compute the signature
 * over the encoded text rather than over the JSON. Neither changes the object; the caller passes
 * in the time.
 */
#include "server/TokenSigner.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "server/Crypto.h"

namespace server {
namespace {
constexpr size_t kSecretBytes = 32;
// Verify compares this encoded text exactly, so a change to the JSON, even to its spacing, makes
// it refuse tokens issued before.
const std::string kHeader = Crypto::Base64Url(R"({"alg":"HS256","typ":"JWT"})");

// O_EXCL makes the call fail when the file already exists, so an existing secret is not
// overwritten. The mode is given at creation, so the file is at no time open to other users.
void WriteSecret(const std::filesystem::path& file, const std::string& secret) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) throw std::runtime_error("cannot create the secret file " + file.string());
    const bool written =
        ::write(fd, secret.data(), secret.size()) == static_cast<ssize_t>(secret.size()) &&
        ::fsync(fd) == 0;
    ::close(fd);
    if (!written) throw std::runtime_error("cannot write the secret file " + file.string());
}
}  // namespace

TokenSigner::TokenSigner(const std::filesystem::path& secretFile,
                         const std::function<void(const std::string&)>& log) {
    std::error_code error;
    if (std::filesystem::exists(secretFile, error)) {
        std::ifstream in(secretFile, std::ios::binary);
        _secret.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // Only the exact length is accepted; a file cut short or with a line break added by an
        // editor counts as damaged.
        if (_secret.size() == kSecretBytes) {
            // Kept private even when someone loosened it.
            ::chmod(secretFile.c_str(), 0600);
            return;
        }
        const auto aside = secretFile.string() + ".damaged";
        log("the secret file " + secretFile.string() + " is damaged; it is kept as " + aside +
            " and a new secret is made (signed-in players get new tokens on their next refresh)");
        std::filesystem::rename(secretFile, aside, error);
        // The old name has to be free for WriteSecret, so the file is deleted if it cannot be
        // renamed. If that fails too, WriteSecret throws.
        if (error) std::filesystem::remove(secretFile, error);
    }
    _secret = Crypto::RandomBytes(kSecretBytes);
    WriteSecret(secretFile, _secret);
}

// A token signed at 1000 gets exp 4600. Both parts are encoded before they are signed, so Verify
// can recompute the signature without decoding anything.
std::string TokenSigner::Sign(const std::string& userId, int64_t now) const {
    const nlohmann::json payload = {
        {"user_id", userId}, {"iat", now}, {"exp", now + kLifetimeSeconds}};
    const std::string signedPart = kHeader + "." + Crypto::Base64Url(payload.dump());
    return signedPart + "." + Crypto::Base64Url(Crypto::HmacSha256(_secret, signedPart));
}

TokenSigner::Checked TokenSigner::Verify(const std::string& token, int64_t now) const {
    const size_t first = token.find('.');
    // A missing first dot is passed on as npos, so one test below covers both dots. A third dot is
    // refused, which leaves exactly three parts.
    const size_t second = first == std::string::npos ? first : token.find('.', first + 1);
    if (second == std::string::npos || token.find('.', second + 1) != std::string::npos) return {};
    const std::string signedPart = token.substr(0, second);
    std::string payloadText;
    // The signature is compared as the text the server wrote: a decoder that drops the unused
    // bits of the last letter would let other spellings of it through.
    if (!Crypto::SameBytes(std::string_view(token).substr(second + 1),
                           Crypto::Base64Url(Crypto::HmacSha256(_secret, signedPart))))
        return {};
    // The payload is decoded and parsed only after the signature and the header have matched.
    if (token.substr(0, first) != kHeader) return {};
    if (!Crypto::FromBase64Url(std::string_view(token).substr(first + 1, second - first - 1),
                               payloadText))
        return {};
    const auto payload = nlohmann::json::parse(payloadText, nullptr, false);
    // The types are checked before the values are taken, because get() throws on a mismatch.
    if (!payload.is_object() || !payload.contains("user_id") || !payload["user_id"].is_string() ||
        !payload.contains("exp") || !payload["exp"].is_number_integer())
        return {};
    // The second named in exp is already too late: with exp 4600 the token works up to 4599. The
    // flag lets the caller tell an old token of ours from one that is refused for another reason,
    // and the user id stays empty in both cases.
    if (payload["exp"].get<int64_t>() <= now) return {"", true};
    return {payload["user_id"].get<std::string>(), false};
}

}  // namespace server
