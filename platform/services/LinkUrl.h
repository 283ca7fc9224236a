#pragma once
// Our invite links as URLs, in two forms that carry the same query:
//   hangman://open?gameData=...            (opens the installed game through its URL scheme)
//   https://<web host><web path>?gameData=...   (for a web page that hands over to the game)
// Reading a URL accepts only these two forms and only the "gameData" parameter; anything else,
// and any URL over 64 KB, is refused with one line that says why.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/InviteLinkService.h"
#include "platform/services/InviteLinkSettings.h"

namespace platform {

class LinkUrl {
public:
    static constexpr std::string_view kScheme = "hangman";
    static constexpr std::string_view kParameter = "gameData";
    static constexpr size_t kMaxBytes = 64 * 1024;

    // The two forms of a link carrying the parameters (in the map's order).
    static std::string AppForm(const LinkParameters& parameters);
    static std::string WebForm(const LinkParameters& parameters,
                               const InviteLinkSettings& settings);

    struct Parsed {
        std::optional<LinkParameters> parameters;  // only "gameData", when the link holds it
        std::string problem;                       // why it was refused
    };
    static Parsed Parse(std::string_view url, const InviteLinkSettings& settings);
    // Whether the text looks like one of our links at all (a pasted text that is not one is
    // quietly left alone instead of being logged as a bad link).
    static bool LooksLikeLink(std::string_view text, const InviteLinkSettings& settings);

    // RFC 3986: everything but the unreserved characters as %XX.
    static std::string PercentEncode(std::string_view text);
    // %XX escapes, and "+" as a space; nothing for a broken escape.
    static std::optional<std::string> PercentDecode(std::string_view text);
};

}  // namespace platform
