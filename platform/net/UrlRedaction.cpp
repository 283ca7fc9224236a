#include "platform/net/UrlRedaction.h"

#include <algorithm>
#include <cctype>

namespace platform::net {
namespace {

bool IsSecretName(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower == "auth" || lower == "key" || lower.find("token") != std::string::npos;
}

}  // namespace

std::string RedactUrl(std::string_view whole) {
    // A user and password before the host ("https://user:secret@host/") are a secret too.
    std::string withoutUser(whole);
    const size_t scheme = withoutUser.find("://");
    if (scheme != std::string::npos) {
        const size_t hostEnd = withoutUser.find_first_of("/?#", scheme + 3);
        const size_t at =
            withoutUser.rfind('@', hostEnd == std::string::npos ? std::string::npos : hostEnd);
        if (at != std::string::npos && at > scheme)
            withoutUser.replace(scheme + 3, at - (scheme + 3), "<redacted>");
    }
    const std::string_view url = withoutUser;
    const size_t query = url.find('?');
    if (query == std::string_view::npos) return std::string(url);
    const size_t fragment = url.find('#', query);
    const size_t end = fragment == std::string_view::npos ? url.size() : fragment;
    std::string out(url.substr(0, query + 1));
    size_t at = query + 1;
    while (at <= end) {
        size_t next = url.find('&', at);
        if (next == std::string_view::npos || next > end) next = end;
        const std::string_view parameter = url.substr(at, next - at);
        const size_t equals = parameter.find('=');
        if (equals != std::string_view::npos && IsSecretName(parameter.substr(0, equals)))
            out.append(parameter.substr(0, equals + 1)).append("<redacted>");
        else
            out.append(parameter);
        if (next == end) break;
        out.push_back('&');
        at = next + 1;
    }
    // A fragment never travels, but a pasted URL may carry one: it is left out of the log.
    return out;
}

}  // namespace platform::net
