#pragma once
// One puzzle: the hidden text, its clue, its category and author. Two records are the same puzzle
// exactly when their clues and texts are equal, character for character; nothing else counts.
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace WordPuzzles {

struct PuzzleElement {
    int32_t Index = 0;
    std::string Puzzle;
    std::string Clue;
    std::string Category;
    std::string Username;
    int32_t Difficulty = 0;

    PuzzleElement() = default;
    PuzzleElement(std::string puzzle, std::string clue, std::string category,
                  std::string username = "", int32_t difficulty = 0)
        : Puzzle(std::move(puzzle)),
          Clue(std::move(clue)),
          Category(std::move(category)),
          Username(std::move(username)),
          Difficulty(difficulty) {}

    static bool Equal(const PuzzleElement& a, const PuzzleElement& b) {
        return a.Clue == b.Clue && a.Puzzle == b.Puzzle;
    }
    bool IsSameAs(const PuzzleElement& other) const { return Equal(other, *this); }

    // The compact JSON object form: all six keys, in declared order.
    std::string ToJson() const;
};

// JSON conversion. The reader accepts keys in any order, ignores unknown keys and leaves an
// absent or mistyped key at its empty value.
void to_json(nlohmann::ordered_json& j, const PuzzleElement& p);
void from_json(const nlohmann::ordered_json& j, PuzzleElement& p);

}  // namespace WordPuzzles
