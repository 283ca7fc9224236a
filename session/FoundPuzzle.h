#pragma once
// A solved puzzle and how often it was solved.
#include <nlohmann/json_fwd.hpp>

#include "puzzles/PuzzleElement.h"

namespace WordPuzzles {

struct FoundPuzzle {
    PuzzleElement Puzzle;
    int TimesSolved = 1;

    FoundPuzzle() = default;
    explicit FoundPuzzle(PuzzleElement puzzle) : Puzzle(std::move(puzzle)), TimesSolved(1) {}
};

void to_json(nlohmann::ordered_json& j, const FoundPuzzle& f);
void from_json(const nlohmann::ordered_json& j, FoundPuzzle& f);

}  // namespace WordPuzzles
