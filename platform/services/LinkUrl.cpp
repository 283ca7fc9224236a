/*
 * Builds invite links from parameters and reads them back. Both written forms share Query, which
 * escapes names and values; Parse goes the other way, with OurRest matching the address,
 * AfterAddress checking what follows it, and a loop splitting the query into pairs. The functions
 * keep no state, and a refused link comes back as a Parsed with a problem text and no parameters.
 */
#include "platform/services/LinkUrl.h"

#include <cctype>

namespace platform {
namespace {

// The casts matter: tolower is undefined for negative values, which a plain char can hold for
// bytes above 127.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) !=
            std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    }
    return true;
}

// No parameters give an empty string, so the link then ends without a "?".
std::string Query(const LinkParameters& parameters) {
    std::string query;
    for (const auto& [name, value] : parameters) {
        query += query.empty() ? '?' : '&';
        query += LinkUrl::PercentEncode(name) + "=" + LinkUrl::PercentEncode(value);
    }
    return query;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// What follows our link's address: "" or "?query", with a "/" allowed before it. Nothing when the
// address goes on (another path under the same host is not our link).
std::optional<std::string_view> AfterAddress(std::string_view rest) {
    if (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
    if (rest.empty() || rest.front() == '?' || rest.front() == '#') return rest;
    return std::nullopt;
}

// The part after the scheme's address, or nothing when the URL is not one of ours.
std::optional<std::string_view> OurRest(std::string_view url, const InviteLinkSettings& settings) {
    const std::string app = std::string(LinkUrl::kScheme) + "://open";
    if (StartsWithNoCase(url, app)) return AfterAddress(url.substr(app.size()));
    const std::string web = "https://" + settings.webHost;
    if (StartsWithNoCase(url, web)) {
        std::string_view rest = url.substr(web.size());
        const std::string path = settings.WebPath();
        if (rest.substr(0, path.size()) != path) return std::nullopt;
        return AfterAddress(rest.substr(path.size()));
    }
    return std::nullopt;
}

}  // namespace

std::string LinkUrl::AppForm(const LinkParameters& parameters) {
    return std::string(kScheme) + "://open" + Query(parameters);
}

std::string LinkUrl::WebForm(const LinkParameters& parameters, const InviteLinkSettings& settings) {
    return "https://" + settings.webHost + settings.WebPath() + Query(parameters);
}

bool LinkUrl::LooksLikeLink(std::string_view text, const InviteLinkSettings& settings) {
    // Looser than Parse on purpose of its result: "hangman:abc" passes here, and Parse then
    // refuses it with a reason.
    return StartsWithNoCase(text, std::string(kScheme) + ":") ||
           StartsWithNoCase(text, "https://" + settings.webHost);
}

LinkUrl::Parsed LinkUrl::Parse(std::string_view url, const InviteLinkSettings& settings) {
    Parsed result;
    if (url.size() > kMaxBytes) {
        result.problem = "the link is " + std::to_string(url.size()) + " bytes; at most " +
                         std::to_string(kMaxBytes) + " are read";
        return result;
    }
    const auto rest = OurRest(url, settings);
    if (!rest) {
        const size_t colon = url.find(':');
        // A colon beyond position 20 counts as no scheme, so the message quotes at most 20
        // characters of the text.
        result.problem = "not one of our links (" +
                         (colon == std::string_view::npos || colon > 20
                              ? std::string("no scheme")
                              : "scheme \"" + std::string(url.substr(0, colon)) + "\"") +
                         ")";
        return result;
    }
    std::string_view query = *rest;
    if (const size_t hash = query.find('#'); hash != std::string_view::npos)
        query = query.substr(0, hash);
    // AfterAddress lets through only an empty rest or one that begins with "?" or "#", and the
    // fragment is already cut, so the first character here can only be "?".
    if (!query.empty()) query.remove_prefix(1);  // the "?"
    LinkParameters parameters;
    size_t start = 0;
    while (start < query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string_view::npos) end = query.size();
        const std::string_view pair = query.substr(start, end - start);
        // After the last pair this is one past the end of the query, which ends the loop.
        start = end + 1;
        const size_t equals = pair.find('=');
        // Every name is decoded, so a broken escape in one refuses the whole link. The values of
        // other parameters are skipped undecoded: "?x=%ZZ&gameData=a" is still accepted.
        const auto name = PercentDecode(pair.substr(0, equals));
        if (!name) {
            result.problem = "the link has a broken %-escape";
            return result;
        }
        if (*name != kParameter || parameters.count(*name)) continue;  // the first one counts
        // A bare "gameData" without "=" counts as present with an empty value.
        const auto value = PercentDecode(
            equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1));
        if (!value) {
            result.problem = "the link has a broken %-escape";
            return result;
        }
        parameters.emplace(*name, *value);
    }
    // Set even when the map is empty, so one of our links without gameData differs from a refused
    // one.
    result.parameters = std::move(parameters);
    return result;
}

std::string LinkUrl::PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z') ||
            (byte >= 'A' && byte <= 'Z') || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            out += '%';
            // The high four bits come first: byte 0xC3 gives 12 and 3, written "%C3". A "+"
            // becomes "%2B", which keeps PercentDecode from turning it into a space.
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
    return out;
}

std::optional<std::string> LinkUrl::PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            // Two digits must follow the percent sign: in "%4" the index 0 + 2 reaches the size 2
            // and decoding fails, while "%41" yields 4 * 16 + 1 = 65, the letter A.
            if (i + 2 >= text.size()) return std::nullopt;
            const int high = HexValue(text[i + 1]), low = HexValue(text[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace platform
