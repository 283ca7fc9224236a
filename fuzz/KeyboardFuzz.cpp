// Keyboard files: the sorted keyboard and a randomized one for a puzzle, from any file.
#include "fuzz/FuzzSupport.h"
#include "platform/storage/AssetLoader.h"
#include "puzzles/PuzzleFileLoader.h"

using namespace WordPuzzles;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::SharedScratch().Write("Puzzles/xx/Keyboard.txt", fuzzing::AsText(data, size));
    const platform::AssetLoader assets(fuzzing::SharedScratch().Root());
    PuzzleFileLoader::ResetKeyboardCache();
    PuzzleFileLoader::LoadKeyboard(assets, {}, "xx", true);
    PuzzleFileLoader::GetRandomizedKeyboard(assets, "xx", "CAFÉ AÑO");
    return 0;
}
