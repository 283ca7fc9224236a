#pragma once
// Writes puzzle records as compact JSON straight into text, without building a document first:
// a save of tens of thousands of used puzzles costs one pass. The text is exactly what the
// document writer gives (the same keys, order and escapes).
#include <string>
#include <vector>

#include "puzzles/PuzzleElement.h"

namespace WordPuzzles {

// Appends one record in its object form.
void AppendPuzzleJson(std::string& out, const PuzzleElement& p);
// {"Items":[...]} around the records.
std::string WritePuzzleArray(const std::vector<PuzzleElement>& items);

}  // namespace WordPuzzles
