/*
 * Copies the pattern from left to right, replacing each place that names an existing argument.
 * Inserted text is not scanned again, so braces inside an argument stay literal.
 */
#include "platform/text/Format.h"

namespace platform::text {

std::string FormatNumbered(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size());
    size_t i = 0;
    while (i < pattern.size()) {
        if (pattern[i] == '{') {
            size_t j = i + 1;
            size_t index = 0;
            // At most four digits: a longer number names no argument and must not overflow.
            while (j < pattern.size() && j - i <= 4 && pattern[j] >= '0' && pattern[j] <= '9')
                index = index * 10 + static_cast<size_t>(pattern[j++] - '0');
            // Needs at least one digit. "{12345}" stops before the 5, finds no brace there and is
            // copied unchanged.
            if (j > i + 1 && j < pattern.size() && pattern[j] == '}' && index < args.size()) {
                out += args[index];
                i = j + 1;
                continue;
            }
        }
        out += pattern[i++];
    }
    return out;
}

}  // namespace platform::text
