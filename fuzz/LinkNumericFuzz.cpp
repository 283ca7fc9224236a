// The numeric body of a shared link: NumericOut on any text, and both directions checked against
// each other, since a sender's record must arrive unchanged.
#include <cstdio>
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "online/LinkPayload.h"
#include "platform/text/Utf8.h"

using online::LinkPayload;

namespace {

void Expect(bool holds, const char* what, std::string_view input) {
    if (holds) return;
    std::fprintf(stderr, "%s (input of %zu bytes)\n", what, input.size());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input = fuzzing::AsText(data, size);

    // Any body: what it reads to is UTF-8 of characters up to 255, so it goes out again, and the
    // body written for it reads back to the same text.
    if (const auto text = LinkPayload::NumericOut(input)) {
        Expect(platform::text::IsValidUtf8(*text), "NumericOut gave text that is not UTF-8", input);
        const auto body = LinkPayload::NumericIn(*text);
        Expect(body.has_value(), "NumericIn refused what NumericOut gave", input);
        Expect(LinkPayload::NumericOut(*body) == *text, "a body did not read back the same", input);
    }

    // Any text: NumericIn takes exactly the UTF-8 texts of characters up to 255, and what it
    // writes reads back to the text.
    const auto body = LinkPayload::NumericIn(input);
    bool fits = platform::text::IsValidUtf8(input);
    if (fits) {
        for (const char32_t c : platform::text::ToCodePoints(input))
            fits = fits && c <= 255;
    }
    Expect(body.has_value() == fits, "NumericIn took the wrong texts", input);
    if (body) Expect(LinkPayload::NumericOut(*body) == input, "a text did not come back", input);
    return 0;
}
