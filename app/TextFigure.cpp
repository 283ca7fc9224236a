/*
 * Builds the gallows from fixed rows, with a space standing in for each figure part not yet
 * reached, then trims and joins them.
 */
#include "app/TextFigure.h"

#include <algorithm>

namespace app {

std::string TextFigure::Draw(int parts) {
    parts = std::clamp(parts, 0, kParts);
    // Part n (1-based) is drawn when at least n parts are shown.
    auto part = [parts](int n, const char* drawn) { return parts >= n ? drawn : " "; };
    // With 4 parts, the blank for arm 5 keeps the torso under the head.
    std::string rows[] = {
        "   +-----+",
        std::string("   |     ") + part(1, "|"),
        std::string("   |    ") + part(3, "_") + part(3, "#") + part(3, "_"),
        std::string("   |     ") + part(2, "O"),
        std::string("   |    ") + part(5, "/") + part(4, "|") + part(6, "\\"),
        std::string("   |    ") + part(7, "/") + " " + part(8, "\\"),
        " __|__",
    };
    std::string out;
    for (std::string& row : rows) {
        // Undrawn parts leave trailing spaces: at 0 parts the rope row shrinks to "   |".
        row.erase(row.find_last_not_of(' ') + 1);
        out += row + "\n";
    }
    return out;
}

}  // namespace app
