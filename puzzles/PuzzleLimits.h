#pragma once
// The longest word and the longest puzzle text the game lays out, in characters (code points).
// The session publishes them, the puzzle supply keeps longer puzzles out of play and the pack
// checker reports them.
namespace WordPuzzles {

constexpr int kMaxWordLength = 10;
constexpr int kMaxPuzzleLength = 30;

}  // namespace WordPuzzles
