// The payload cutter of a shared link on any text: the body lies inside the payload between the
// markers, and a wrapped record is cut back out unchanged.
#include <cstdio>
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "online/LinkPayload.h"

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

    if (const auto body = LinkPayload::CutBody(input)) {
        // A view into the payload itself, right after a start marker and right before an end one.
        const char* const first = input.data();
        Expect(body->data() >= first + LinkPayload::kStart.size() &&
                   body->data() + body->size() + LinkPayload::kEnd.size() <= first + input.size(),
               "the body reaches outside the payload", input);
        const size_t at = static_cast<size_t>(body->data() - first);
        Expect(input.substr(at - LinkPayload::kStart.size(), LinkPayload::kStart.size()) ==
                       LinkPayload::kStart &&
                   input.substr(at + body->size(), LinkPayload::kEnd.size()) == LinkPayload::kEnd,
               "the body is not between the markers", input);
    }

    // Whatever lies between the markers comes out as it was, markers inside it included.
    const std::string framed =
        std::string(LinkPayload::kStart) + std::string(input) + std::string(LinkPayload::kEnd);
    Expect(LinkPayload::CutBody(framed) == input, "a framed body did not come back", input);

    if (const auto payload = LinkPayload::Wrap(input)) {
        const auto body = LinkPayload::CutBody(*payload);
        Expect(body && LinkPayload::NumericOut(*body) == input, "a wrapped record was changed",
               input);
    }
    return 0;
}
