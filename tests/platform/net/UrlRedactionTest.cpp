#include "platform/net/UrlRedaction.h"

#include <gtest/gtest.h>

namespace {

TEST(UrlRedaction, EverySecretParameterReadsRedacted) {
    const std::pair<const char*, const char*> cases[] = {
        {"https://db.example/LB_TopScores.json?auth=eyJ.secret",
         "https://db.example/LB_TopScores.json?auth=<redacted>"},
        {"https://db.example/a.json?orderBy=%22score%22&limitToLast=5&auth=tok",
         "https://db.example/a.json?orderBy=%22score%22&limitToLast=5&auth=<redacted>"},
        {"https://id.example/v1/token?key=AIzaSecret",
         "https://id.example/v1/token?key=<redacted>"},
        {"http://127.0.0.1:1/x?key=k&auth=a&shallow=true",
         "http://127.0.0.1:1/x?key=<redacted>&auth=<redacted>&shallow=true"},
        {"https://x/y?refresh_token=r&AUTH=A",
         "https://x/y?refresh_token=<redacted>&AUTH=<redacted>"},
        {"https://x/y?auth=a#frag", "https://x/y?auth=<redacted>"},
        {"https://x/y.json", "https://x/y.json"},
        {"https://user:pass@db.example/a.json?auth=t",
         "https://<redacted>@db.example/a.json?auth=<redacted>"},
        {"https://db.example/a@b.json", "https://db.example/a@b.json"},
        {"https://x/y?monkey=1&keyboard=2", "https://x/y?monkey=1&keyboard=2"},
    };
    for (const auto& [url, logged] : cases)
        EXPECT_EQ(platform::net::RedactUrl(url), logged) << url;
}

}  // namespace
