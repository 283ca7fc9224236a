#pragma once
// URLs as the log may show them: the values of the query parameters that carry secrets (the
// database token "auth", the API key "key", and any "*token*" parameter) read "<redacted>".
#include <string>
#include <string_view>

namespace platform::net {

std::string RedactUrl(std::string_view url);

}  // namespace platform::net
