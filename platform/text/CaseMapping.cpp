/*
 * Maps case in two ways, both steered by CaseRulesFor, which reduces a language code to Root or
 * Turkic. Full mapping sends the whole text through ICU as UTF-16 with a matching locale. Simple
 * mapping goes code point by code point through ICU functions that take no locale, so the Turkic i
 * is caught before them.
 */
#include "platform/text/CaseMapping.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "platform/text/Utf8.h"

namespace platform::text {
namespace {

constexpr char32_t kCapitalDottedI = 0x0130;  // İ
constexpr char32_t kSmallDotlessI = 0x0131;   // ı

const icu::Locale& LocaleFor(CaseRules rules) {
    // Built once on first use and kept, since callers get a reference to it. Azerbaijani shares
    // this locale.
    static const icu::Locale turkish("tr");
    return rules == CaseRules::Turkic ? turkish : icu::Locale::getRoot();
}

std::string Map(std::string_view s, std::string_view languageCode, bool upper) {
    icu::UnicodeString u =
        icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
    const icu::Locale& locale = LocaleFor(CaseRulesFor(languageCode));
    if (upper)
        u.toUpper(locale);
    else
        u.toLower(locale);
    std::string out;
    u.toUTF8String(out);
    return out;
}

char32_t Lower(char32_t c) {
    return static_cast<char32_t>(u_tolower(static_cast<UChar32>(c)));
}

}  // namespace

CaseRules CaseRulesFor(std::string_view languageCode) {
    // Only the language part counts: "tr-CY" and "az_Latn" are still Turkic.
    const size_t end = languageCode.find_first_of("-_");
    const std::string_view language = languageCode.substr(0, end);
    // Without a separator the whole code is taken, so the three-letter "tur" ends here as Root.
    if (language.size() != 2) return CaseRules::Root;
    // Setting bit 0x20 lowers ASCII letters: 'T' (0x54) becomes 't' (0x74).
    const char a = static_cast<char>(language[0] | 0x20);
    const char b = static_cast<char>(language[1] | 0x20);
    if ((a == 't' && b == 'r') || (a == 'a' && b == 'z')) return CaseRules::Turkic;
    return CaseRules::Root;
}

std::string ToUpper(std::string_view s, std::string_view languageCode) {
    return Map(s, languageCode, true);
}

std::string ToLower(std::string_view s, std::string_view languageCode) {
    return Map(s, languageCode, false);
}

char32_t ToUpperSimple(char32_t c, CaseRules rules) {
    // The other Turkic pair needs no case here: the plain capital of ı is already I.
    if (rules == CaseRules::Turkic && c == U'i') return kCapitalDottedI;
    return static_cast<char32_t>(u_toupper(static_cast<UChar32>(c)));
}

char32_t ToLowerSimple(char32_t c, CaseRules rules) {
    if (rules == CaseRules::Turkic && c == U'I') return kSmallDotlessI;
    // Root's one-for-one small letter of İ is the plain i (its full mapping adds a combining dot).
    return Lower(c);
}

std::string ToUpperSimple(std::string_view s, std::string_view languageCode) {
    const CaseRules rules = CaseRulesFor(languageCode);
    std::string out;
    // Just a starting size: a Turkic i grows from one byte to two as İ.
    out.reserve(s.size());
    for (char32_t c : ToCodePoints(s))
        out += FromCodePoint(ToUpperSimple(c, rules));
    return out;
}

std::string ToLowerSimple(std::string_view s, std::string_view languageCode) {
    const CaseRules rules = CaseRulesFor(languageCode);
    std::string out;
    out.reserve(s.size());
    for (char32_t c : ToCodePoints(s))
        out += FromCodePoint(ToLowerSimple(c, rules));
    return out;
}

}  // namespace platform::text
