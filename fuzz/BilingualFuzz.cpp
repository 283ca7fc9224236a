// Bilingual lists: two files (the input cut at its first NUL byte) paired line by line.
#include "fuzz/FuzzSupport.h"
#include "platform/storage/AssetLoader.h"
#include "puzzles/PuzzleFileLoader.h"

using namespace WordPuzzles;

// Makes each input a pair of word lists, en and es, in the scratch folder and has the loader read
// the two together. Both files are rewritten on every run.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzzing::AsText(data, size);
    const size_t cut = text.find('\0');
    fuzzing::SharedScratch().Write("Bilingual/Easy/en.txt", text.substr(0, cut));
    // Without this test a missing NUL would give npos + 1, which wraps to 0, and the second file
    // would repeat the first.
    fuzzing::SharedScratch().Write("Bilingual/Easy/es.txt", cut == std::string_view::npos
                                                                ? std::string_view()
                                                                : text.substr(cut + 1));
    const platform::AssetLoader assets(fuzzing::SharedScratch().Root());
    PuzzleFileLoader::LoadBilingual(assets, "en", "es");
    return 0;
}
