#pragma once
// Made-up puzzle packs shaped like the shipped ones: upper-case texts of one to three words (3 to
// 30 characters, no word wider than a grid row), clues of 20 to 60 characters, a dozen categories.
// The same seed gives the same pack on every run; no two records are the same puzzle.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "puzzles/PuzzleElement.h"

namespace bench {

std::vector<WordPuzzles::PuzzleElement> MakePack(size_t count, uint64_t seed = 20240611);

// The bare JSON array a puzzle file holds.
std::string PuzzleFileText(const std::vector<WordPuzzles::PuzzleElement>& records);

// `count` records of the pack, picked at random and in random order, as a player's draws leave
// them in the used list.
std::vector<WordPuzzles::PuzzleElement> PickUsed(
    const std::vector<WordPuzzles::PuzzleElement>& pack, size_t count, uint64_t seed = 7);

// The letters of the English keyboard file.
inline constexpr const char* kKeyboardFile = "ABCDEFGHIJKLM\nNOPQRSTUVWXYZ\n";

}  // namespace bench
