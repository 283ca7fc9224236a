#include "platform/text/NumberFormat.h"

#include <unicode/locid.h>
#include <unicode/numberformatter.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <string>

namespace platform::text {
namespace {

// A language ICU has data for; others (and the empty code, which ICU would read as the machine's
// own locale) are written as in English, the game's fallback language.
icu::Locale LocaleFor(std::string_view languageCode) {
    static std::mutex guard;
    const std::lock_guard lock(guard);
    static std::map<std::string, bool, std::less<>> known;
    auto it = known.find(languageCode);
    if (it == known.end()) {
        const icu::Locale wanted(std::string(languageCode).c_str());
        bool found = false;
        int32_t count = 0;
        const icu::Locale* available = icu::Locale::getAvailableLocales(count);
        for (int32_t i = 0; i < count && !languageCode.empty() && !found; ++i)
            found = std::string_view(available[i].getLanguage()) == wanted.getLanguage();
        it = known.emplace(std::string(languageCode), found).first;
    }
    return it->second ? icu::Locale(it->first.c_str()) : icu::Locale("en");
}

// Making a formatter costs far more than formatting with one, and the coin and score labels
// format their numbers every frame: each language's integer formatter is made once. A made
// formatter is immutable and safe to use from any thread.
const icu::number::LocalizedNumberFormatter& IntegerFormatter(std::string_view languageCode) {
    static std::mutex guard;
    const std::lock_guard lock(guard);
    static std::map<std::string, icu::number::LocalizedNumberFormatter, std::less<>> made;
    auto it = made.find(languageCode);
    if (it == made.end())
        it = made.emplace(std::string(languageCode),
                          icu::number::NumberFormatter::withLocale(LocaleFor(languageCode)))
                 .first;
    return it->second;
}

}  // namespace

std::string FormatInteger(int64_t value, std::string_view languageCode) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString formatted =
        IntegerFormatter(languageCode).formatInt(value, status).toString(status);
    if (U_FAILURE(status)) return std::to_string(value);
    std::string out;
    formatted.toUTF8String(out);
    return out;
}

std::string FormatPercent(int64_t percent, std::string_view languageCode) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString formatted =
        icu::number::NumberFormatter::withLocale(LocaleFor(languageCode))
            .unit(icu::NoUnit::percent())
            .formatInt(percent, status)
            .toString(status);
    if (U_FAILURE(status)) return std::to_string(percent) + "%";
    std::string out;
    formatted.toUTF8String(out);
    return out;
}

std::string FormatTenths(int64_t tenths, std::string_view languageCode) {
    UErrorCode status = U_ZERO_ERROR;
    // Decimal arithmetic from the scaled integer: no binary fraction to round.
    const icu::UnicodeString formatted =
        icu::number::NumberFormatter::withLocale(LocaleFor(languageCode))
            .scale(icu::number::Scale::powerOfTen(-1))
            .precision(icu::number::Precision::fixedFraction(1))
            .formatInt(tenths, status)
            .toString(status);
    if (U_FAILURE(status))
        return std::to_string(tenths / 10) + "." + std::to_string(std::abs(tenths % 10));
    std::string out;
    formatted.toUTF8String(out);
    return out;
}

}  // namespace platform::text
