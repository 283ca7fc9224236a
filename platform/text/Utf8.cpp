/*
 * Converts between UTF-8 and code points, and builds splitting, case mapping, trimming and NFC on
 * that, with ICU supplying the Unicode data. Reading is lenient: ForEachCodePoint and FromUtf8
 * replace ill-formed bytes with U+FFFD, so damaged input still gives well-formed output.
 * IsValidUtf8 and IsNfc are the strict ones and answer false for such input. When ICU cannot
 * normalize, Nfc logs it and returns the text uncomposed.
 */
#include "platform/text/Utf8.h"

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <cstdint>

#include "platform/core/Log.h"

namespace platform::text {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Walks the code points of s, reading each ill-formed sequence as U+FFFD the way ICU's own
// conversions do, so lengths here agree with what the case mapping and NFC return.
template <typename F>
void ForEachCodePoint(std::string_view s, F&& f) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(s.data());
    const size_t length = s.size();
    size_t i = 0;
    while (i < length) {
        UChar32 c = 0;
        // The macro moves i past what it read, at least one byte even when ill-formed, so the loop
        // ends.
        U8_NEXT_OR_FFFD(bytes, i, length, c);
        f(static_cast<char32_t>(c));
    }
}

void AppendUtf8(std::string& out, char32_t c) {
    // Surrogates and values above 0x10FFFF have no UTF-8 form, and the unsafe macro below does not
    // check for them.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
    char buffer[U8_MAX_LENGTH];
    int32_t n = 0;
    U8_APPEND_UNSAFE(buffer, n, static_cast<UChar32>(c));
    out.append(buffer, static_cast<size_t>(n));
}

icu::UnicodeString FromUtf8(std::string_view s) {
    // fromUTF8 substitutes U+FFFD for ill-formed sequences.
    return icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
}

std::string ToUtf8(const icu::UnicodeString& u) {
    std::string out;
    u.toUTF8String(out);
    return out;
}

const icu::Normalizer2* NfcInstance() {
    UErrorCode status = U_ZERO_ERROR;
    // ICU owns this shared instance; callers must not delete it.
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) {
        Log::Error(std::string("text: NFC data unavailable: ") + u_errorName(status));
        return nullptr;
    }
    return nfc;
}

}  // namespace

std::string ToLower(std::string_view s) {
    icu::UnicodeString u = FromUtf8(s);
    // The root locale keeps the result independent of the device's language. Mapping the whole
    // text lets a sigma at the end of a word become ς.
    u.toLower(icu::Locale::getRoot());
    return ToUtf8(u);
}

std::string ToUpperSimple(std::string_view s) {
    std::string out;
    // One code point in, one out: ß has no single capital in this mapping and stays ß, where
    // ToUpper gives SS.
    for (char32_t c : ToCodePoints(s))
        out += FromCodePoint(static_cast<char32_t>(u_toupper(static_cast<UChar32>(c))));
    return out;
}

std::string ToUpper(std::string_view s) {
    icu::UnicodeString u = FromUtf8(s);
    u.toUpper(icu::Locale::getRoot());
    return ToUtf8(u);
}

std::vector<char32_t> ToCodePoints(std::string_view s) {
    std::vector<char32_t> out;
    // A code point takes at least one byte, so the byte count is enough room.
    out.reserve(s.size());
    ForEachCodePoint(s, [&](char32_t c) { out.push_back(c); });
    return out;
}

std::string FromCodePoint(char32_t c) {
    std::string out;
    AppendUtf8(out, c);
    return out;
}

std::vector<std::string> SplitCodePoints(std::string_view s) {
    std::vector<std::string> out;
    ForEachCodePoint(s, [&](char32_t c) { out.push_back(FromCodePoint(c)); });
    return out;
}

size_t Length(std::string_view s) {
    size_t n = 0;
    ForEachCodePoint(s, [&](char32_t) { ++n; });
    return n;
}

namespace {
// Plain ASCII is always in NFC; most puzzle texts are, and skipping ICU for them is most of the
// cost of reading a large pack.
bool IsAscii(std::string_view s) {
    for (unsigned char c : s) {
        if (c >= 0x80) return false;
    }
    return true;
}
}  // namespace

std::string Nfc(std::string_view s) {
    if (IsAscii(s)) return std::string(s);
    const icu::Normalizer2* nfc = NfcInstance();
    icu::UnicodeString u = FromUtf8(s);
    // Converted before the null check so that the fallback also has its ill-formed bytes replaced.
    if (nfc == nullptr) return ToUtf8(u);
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString normalized = nfc->normalize(u, status);
    if (U_FAILURE(status)) {
        Log::Error(std::string("text: NFC failed: ") + u_errorName(status));
        return ToUtf8(u);
    }
    return ToUtf8(normalized);
}

bool IsNfc(std::string_view s) {
    // Must come first: FromUtf8 would turn bad bytes into U+FFFD, which counts as normalized.
    if (!IsValidUtf8(s)) return false;
    const icu::Normalizer2* nfc = NfcInstance();
    // False can therefore also mean that ICU could not tell.
    if (nfc == nullptr) return false;
    UErrorCode status = U_ZERO_ERROR;
    const bool normalized = nfc->isNormalized(FromUtf8(s), status);
    return U_SUCCESS(status) && normalized;
}

std::string Trim(std::string_view s) {
    const std::vector<char32_t> cps = ToCodePoints(s);
    size_t begin = 0;
    size_t end = cps.size();
    while (begin < end && IsWhiteSpace(cps[begin]))
        ++begin;
    // For text that is all white space, begin has already reached end, so this loop does not run
    // and the result is empty.
    while (end > begin && IsWhiteSpace(cps[end - 1]))
        --end;
    std::string out;
    out.reserve(s.size());
    for (size_t i = begin; i < end; ++i)
        AppendUtf8(out, cps[i]);
    return out;
}

bool IsWhiteSpace(char32_t c) {
    // Follows Unicode's White_Space property, so Trim also removes no-break spaces (U+00A0).
    return u_isUWhiteSpace(static_cast<UChar32>(c));
}
bool IsPunctuation(char32_t c) {
    // Symbols such as + and $ are not punctuation to ICU.
    return u_ispunct(static_cast<UChar32>(c));
}
bool IsDigit(char32_t c) {
    // True for decimal digits of any script, so subtracting '0' does not give the value of every
    // accepted character.
    return u_isdigit(static_cast<UChar32>(c));
}
bool IsLetter(char32_t c) {
    return u_isalpha(static_cast<UChar32>(c));
}

bool IsValidUtf8(std::string_view s) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(s.data());
    const size_t length = s.size();
    size_t i = 0;
    while (i < length) {
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        // Unlike the replacing macro in ForEachCodePoint, this one reports an ill-formed sequence
        // as a negative value, so a real U+FFFD in the text still passes.
        if (c < 0) return false;
    }
    return true;
}

}  // namespace platform::text
