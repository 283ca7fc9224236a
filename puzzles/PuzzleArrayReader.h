#pragma once
// Reads an array of puzzle records straight from JSON text, without building a document first:
// a pack of a hundred thousand puzzles is read in one pass. Accepts the bare array of a puzzle
// file and the {"Items":[...]} wrapper of a stored list; reads records exactly as the lenient
// record reader does (keys in any order, unknown keys ignored, a missing or mistyped value empty)
// and keeps exactly what the document reader keeps: of a repeated key, the last value. A text over
// the limits of outside JSON (platform/core/JsonLimits.h) is refused.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "puzzles/PuzzleElement.h"

namespace WordPuzzles {

enum class PuzzleArrayForm { BareArray, Wrapped };

// nullopt when the text is not of the given form; `error` then says why.
std::optional<std::vector<PuzzleElement>> ReadPuzzleArray(std::string_view json,
                                                          PuzzleArrayForm form,
                                                          std::string* error = nullptr);

}  // namespace WordPuzzles
