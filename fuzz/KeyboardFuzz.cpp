// Keyboard files: the sorted keyboard and a randomized one for a puzzle, from any file.
#include "fuzz/FuzzSupport.h"
#include "platform/storage/AssetLoader.h"
#include "puzzles/PuzzleFileLoader.h"

using namespace WordPuzzles;

namespace {
const fuzzing::Scratch& Folder() {
    static const fuzzing::Scratch scratch;
    return scratch;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Folder().Write("Puzzles/xx/Keyboard.txt", fuzzing::AsText(data, size));
    const platform::AssetLoader assets(Folder().Root());
    PuzzleFileLoader::ResetKeyboardCache();
    PuzzleFileLoader::LoadKeyboard(assets, {}, "xx", true);
    PuzzleFileLoader::GetRandomizedKeyboard(assets, "xx", "CAFÉ AÑO");
    return 0;
}
