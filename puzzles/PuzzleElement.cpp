/*
 * Converts a puzzle record to and from an ordered JSON object; ToJson goes through the same
 * to_json and turns the result into text with Dump.
 */
#include "puzzles/PuzzleElement.h"

#include <nlohmann/json.hpp>

#include "puzzles/JsonFields.h"

namespace WordPuzzles {

void to_json(nlohmann::ordered_json& j, const PuzzleElement& p) {
    j = nlohmann::ordered_json{{"Index", p.Index},       {"Puzzle", p.Puzzle},
                               {"Clue", p.Clue},         {"Category", p.Category},
                               {"Username", p.Username}, {"Difficulty", p.Difficulty}};
}

void from_json(const nlohmann::ordered_json& j, PuzzleElement& p) {
    // Reset before the type check, so a value that is not an object leaves an empty record, not
    // the old contents.
    p = PuzzleElement();
    if (!j.is_object()) return;
    p.Index = ReadInt(j, "Index");
    p.Puzzle = ReadString(j, "Puzzle");
    p.Clue = ReadString(j, "Clue");
    p.Category = ReadString(j, "Category");
    p.Username = ReadString(j, "Username");
    p.Difficulty = ReadInt(j, "Difficulty");
}

std::string PuzzleElement::ToJson() const {
    nlohmann::ordered_json j;
    to_json(j, *this);
    return Dump(j);
}

}  // namespace WordPuzzles
