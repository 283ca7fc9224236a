/*
 * Checks size first, then tracks bracket depth in one pass that knows just enough JSON to skip
 * over strings.
 */
#include "platform/core/JsonLimits.h"

namespace platform::json {

std::string CheckLimits(std::string_view text, const Limits& limits) {
    if (text.size() > limits.maxBytes) {
        return "larger than " + std::to_string(limits.maxBytes) + " bytes";
    }
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // An escaped character never closes the string: in "a\"[" the second quote is skipped,
            // so the bracket after it is still text and not counted.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '[':
            case '{':
                // With maxDepth 64 the 64th open bracket passes and the 65th fails. Both bracket
                // kinds share the counter.
                if (++depth > limits.maxDepth) {
                    return "nested deeper than " + std::to_string(limits.maxDepth) + " levels";
                }
                break;
            case ']':
            case '}':
                // Stray closers stop at zero, so they can't buy extra depth for later openers.
                if (depth > 0) --depth;
                break;
            default:
                break;
        }
    }
    return {};
}

}  // namespace platform::json
