#include "platform/text/CultureCompare.h"

#include <unicode/coll.h>
#include <unicode/locid.h>

#include <memory>
#include <string>

#include "platform/core/Log.h"

namespace platform::text {
namespace {

// Sorting a keyboard calls this many times, and opening a collator is not cheap, so we open
// one on first use and keep it. Null when ICU's data is missing; we then fall back to bytes.
const icu::Collator* SharedCollator() {
    static const std::unique_ptr<icu::Collator> collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> c(
            icu::Collator::createInstance(icu::Locale::getRoot(), status));
        if (U_SUCCESS(status) && c) {
            c->setStrength(icu::Collator::TERTIARY);
            // Decomposed input (from some keyboards and file systems) must sort like composed.
            c->setAttribute(UCOL_NORMALIZATION_MODE, UCOL_ON, status);
        }
        if (U_FAILURE(status) || !c) {
            Log::Error(std::string("text: no collator, sorting by code point: ") +
                       u_errorName(status));
            c.reset();
        }
        return c;
    }();
    return collator.get();
}

int ByteCompare(std::string_view a, std::string_view b) {
    // UTF-8 byte order is code point order.
    const int r = a.compare(b);
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

}  // namespace

int CultureCompare(std::string_view a, std::string_view b) {
    const icu::Collator* collator = SharedCollator();
    if (collator == nullptr) return ByteCompare(a, b);
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult r =
        collator->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                              icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
    if (U_FAILURE(status)) return ByteCompare(a, b);
    return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
}

}  // namespace platform::text
