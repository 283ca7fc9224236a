#pragma once
// A solved puzzle and how often it was solved.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "puzzles/PuzzleElement.h"

namespace WordPuzzles {

struct FoundPuzzle {
    PuzzleElement Puzzle;
    int TimesSolved = 1;
    // The supply record it was solved from in this run (Level::Record); never saved.
    const void* Record = nullptr;

    FoundPuzzle() = default;
    explicit FoundPuzzle(PuzzleElement puzzle, const void* record = nullptr)
        : Puzzle(std::move(puzzle)), TimesSolved(1), Record(record) {}
};

void to_json(nlohmann::ordered_json& j, const FoundPuzzle& f);
// The list in the wrapper form, written in one pass (the text the document writer gives).
std::string FoundPuzzlesToJson(const std::vector<FoundPuzzle>& list);
void from_json(const nlohmann::ordered_json& j, FoundPuzzle& f);

}  // namespace WordPuzzles
