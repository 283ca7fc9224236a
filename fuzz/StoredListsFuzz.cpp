// The lists the game keeps in the preference store: the used puzzles of a supply (read in one
// pass) and the solved puzzles (read as a document), each written back and read again.
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "puzzles/JsonHelper.h"
#include "puzzles/PuzzleArrayReader.h"
#include "puzzles/PuzzleArrayWriter.h"
#include "puzzles/PuzzleFileLoader.h"
#include "session/FoundPuzzle.h"

using namespace WordPuzzles;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzzing::AsText(data, size);
    if (auto used = ReadPuzzleArray(text, PuzzleArrayForm::Wrapped)) {
        PuzzleFileLoader::CutLongClues(*used, "fuzz");
        const auto back = ReadPuzzleArray(WritePuzzleArray(*used), PuzzleArrayForm::Wrapped);
        if (!back || back->size() != used->size()) std::abort();
    }
    if (auto found = JsonHelper::FromJson<FoundPuzzle>(text)) {
        const auto back = JsonHelper::FromJson<FoundPuzzle>(FoundPuzzlesToJson(*found));
        if (!back || back->size() != found->size()) std::abort();
        for (size_t i = 0; i < found->size(); ++i) {
            if ((*back)[i].TimesSolved != (*found)[i].TimesSolved ||
                !PuzzleElement::Equal((*back)[i].Puzzle, (*found)[i].Puzzle))
                std::abort();
        }
    }
    return 0;
}
