// Links opened from outside: the URL reader on any text (with our own link settings, and with
// settings read from the input), and the two forms of a link read back to their parameters.
#include <cstdio>
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "platform/services/LinkUrl.h"

using platform::LinkUrl;

namespace {

void Expect(bool holds, const char* what, std::string_view input) {
    if (holds) return;
    std::fprintf(stderr, "%s (input of %zu bytes)\n", what, input.size());
    std::abort();
}

void Read(std::string_view url, const platform::InviteLinkSettings& settings) {
    const auto parsed = LinkUrl::Parse(url, settings);
    Expect(parsed.parameters.has_value() == parsed.problem.empty(),
           "a link was both read and refused, or neither", url);
    if (!parsed.parameters) return;
    Expect(LinkUrl::LooksLikeLink(url, settings), "a link was read that does not look like one",
           url);
    Expect(parsed.parameters->size() <= 1 &&
               (parsed.parameters->empty() ||
                parsed.parameters->count(std::string(LinkUrl::kParameter))),
           "a parameter other than gameData was read", url);
    // What was read, written again in either form, reads back the same.
    for (const std::string& again :
         {LinkUrl::AppForm(*parsed.parameters), LinkUrl::WebForm(*parsed.parameters, settings)}) {
        if (again.size() > LinkUrl::kMaxBytes) continue;
        Expect(LinkUrl::Parse(again, settings).parameters == parsed.parameters,
               "a link written again read differently", url);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input = fuzzing::AsText(data, size);
    Read(input, platform::InviteLinkSettings{});

    // Input "host NUL path NUL url": settings from a links file are outside input too.
    const auto parts = fuzzing::SplitAtNul(input);
    if (parts.size() >= 3) {
        platform::InviteLinkSettings settings;
        settings.webHost = parts[0];
        settings.webPath = parts[1];
        Read(parts[2], settings);
    }

    const auto decoded = LinkUrl::PercentDecode(input);
    const std::string encoded = LinkUrl::PercentEncode(input);
    Expect(
        encoded.find_first_not_of("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                  "-._~%") == std::string::npos,
        "PercentEncode left a reserved character", input);
    Expect(LinkUrl::PercentDecode(encoded) == input, "PercentEncode did not decode back", input);
    if (decoded) Expect(decoded->size() <= input.size(), "PercentDecode grew the text", input);
    return 0;
}
