#pragma once
// Numbers as a language writes them: 12,345 in English, 12.345 in Spanish and German,
// 12 345 in French (with a narrow no-break space), through ICU's number formatting. An empty code
// or one ICU does not know is written as in English.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::text {

std::string FormatInteger(int64_t value, std::string_view languageCode);
// A whole percentage with the language's sign and spacing: "67%" in English, "67 %" in German.
std::string FormatPercent(int64_t percent, std::string_view languageCode);
// A count of tenths with one decimal: 42 is "4.2" in English, "4,2" in Spanish.
std::string FormatTenths(int64_t tenths, std::string_view languageCode);

}  // namespace platform::text
