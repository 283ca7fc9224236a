/*
 * Turns solved puzzles into JSON and back, one at a time through nlohmann or as a whole list built
 * directly as text; Record is left out of both.
 */
#include "session/FoundPuzzle.h"

#include <nlohmann/json.hpp>

#include "puzzles/JsonFields.h"
#include "puzzles/PuzzleArrayWriter.h"

namespace WordPuzzles {

void to_json(nlohmann::ordered_json& j, const FoundPuzzle& f) {
    j = nlohmann::ordered_json{{"Puzzle", f.Puzzle}, {"TimesSolved", f.TimesSolved}};
}

void from_json(const nlohmann::ordered_json& j, FoundPuzzle& f) {
    // Starting from a fresh object clears an old Record and leaves TimesSolved at 1 when j is not
    // an object.
    f = FoundPuzzle();
    if (!j.is_object()) return;
    if (auto it = j.find("Puzzle"); it != j.end()) f.Puzzle = it->get<PuzzleElement>();
    f.TimesSolved = ReadInt(j, "TimesSolved");
}

}  // namespace WordPuzzles

namespace WordPuzzles {

std::string FoundPuzzlesToJson(const std::vector<FoundPuzzle>& list) {
    // An empty list gives {"Items":[]}.
    std::string out = "{\"Items\":[";
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0) out += ',';
        out += "{\"Puzzle\":";
        AppendPuzzleJson(out, list[i].Puzzle);
        out += ",\"TimesSolved\":" + std::to_string(list[i].TimesSolved) + "}";
    }
    return out + "]}";
}

}  // namespace WordPuzzles
