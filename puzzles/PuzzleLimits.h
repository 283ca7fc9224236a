#pragma once
// The longest word and the longest puzzle text the game lays out, and the longest clue it shows,
// in characters (code points). The session publishes them, the puzzle supply keeps longer
// puzzles out of play, the loaders cut longer clues and the pack checker reports both.
#include <cstddef>

namespace WordPuzzles {

constexpr int kMaxWordLength = 10;
constexpr int kMaxPuzzleLength = 30;
constexpr std::size_t kMaxClueLength = 200;

}  // namespace WordPuzzles
