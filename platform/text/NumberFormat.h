#pragma once
// Numbers as a language writes them: 12,345 in English, 12.345 in Spanish and German,
// 12 345 in French (with a narrow no-break space), through ICU's number formatting. An empty code
// or one ICU does not know is written as in English.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::text {

std::string FormatInteger(int64_t value, std::string_view languageCode);

}  // namespace platform::text
