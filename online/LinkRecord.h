#pragma once
// The puzzle record a shared link carries: a puzzle's JSON object form. Written when a puzzle is
// shared; read, with everything a stranger's link may get wrong checked, when one opens.
#include <optional>
#include <string>
#include <string_view>

#include "puzzles/PuzzleElement.h"

namespace online {

class LinkRecord {
public:
    static constexpr std::string_view kCategory = "linkgame";
    static constexpr std::string_view kAnonymous = "Puzzle Enthusiast";

    // The compact record of a shared puzzle: Index 0, the texts as typed, the category
    // "linkgame", the sender's name ("Puzzle Enthusiast" when empty) and Difficulty 0.
    static std::string Write(const std::string& puzzle, const std::string& clue,
                             const std::string& name);

    struct Result {
        std::optional<WordPuzzles::PuzzleElement> puzzle;  // puzzle, clue and name, in NFC
        std::string problem;  // why there is none: one line for the log
    };
    // A record that is JSON within the outside-input limits, an object, with a puzzle text of
    // valid UTF-8 that is not blank and fits the custom grid (at most the longest puzzle, no word
    // longer than the longest word). The clue and the name may be empty.
    static Result Read(std::string_view json);
};

}  // namespace online
