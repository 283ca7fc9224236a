/*
 * Builds the JSON text in one growing string: the list writer adds the wrapper and commas, and the
 * record writer appends each record. Keys and their order are spelled out here and again in
 * to_json, which serves records with broken text, so both must change together.
 */
#include "puzzles/PuzzleArrayWriter.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/text/Utf8.h"
#include "puzzles/JsonFields.h"

namespace WordPuzzles {
namespace {

// Bytes from 0x80 up are copied unchanged, so the caller checks the UTF-8 first.
void AppendString(std::string& out, const std::string& s) {
    out += '"';
    // Unsigned matters: as a negative char, a byte of a multi-byte letter would pass the test
    // below 0x20 and be escaped.
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

bool AllValid(const PuzzleElement& p) {
    return platform::text::IsValidUtf8(p.Puzzle) && platform::text::IsValidUtf8(p.Clue) &&
           platform::text::IsValidUtf8(p.Category) && platform::text::IsValidUtf8(p.Username);
}

}  // namespace

void AppendPuzzleJson(std::string& out, const PuzzleElement& p) {
    // Tested before anything is appended, so the fallback never follows a half-written record.
    if (!AllValid(p)) {
        // Broken text is rare and is mended the way the document writer mends it.
        nlohmann::ordered_json j;
        to_json(j, p);
        out += Dump(j);
        return;
    }
    out += "{\"Index\":";
    out += std::to_string(p.Index);
    out += ",\"Puzzle\":";
    AppendString(out, p.Puzzle);
    out += ",\"Clue\":";
    AppendString(out, p.Clue);
    out += ",\"Category\":";
    AppendString(out, p.Category);
    out += ",\"Username\":";
    AppendString(out, p.Username);
    out += ",\"Difficulty\":";
    out += std::to_string(p.Difficulty);
    out += '}';
}

std::string WritePuzzleArray(const std::vector<PuzzleElement>& items) {
    std::string out;
    // Only an estimate: an empty record takes 76 bytes, leaving 20 for its texts, and longer ones
    // just make the string grow.
    out.reserve(16 + items.size() * 96);
    out += "{\"Items\":[";
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += ',';
        AppendPuzzleJson(out, items[i]);
    }
    out += "]}";
    return out;
}

}  // namespace WordPuzzles
