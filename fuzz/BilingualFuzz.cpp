// Bilingual lists: two files (the input cut at its first NUL byte) paired line by line.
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
    const std::string_view text = fuzzing::AsText(data, size);
    const size_t cut = text.find('\0');
    Folder().Write("Bilingual/Easy/en.txt", text.substr(0, cut));
    Folder().Write("Bilingual/Easy/es.txt",
                   cut == std::string_view::npos ? std::string_view() : text.substr(cut + 1));
    const platform::AssetLoader assets(Folder().Root());
    PuzzleFileLoader::LoadBilingual(assets, "en", "es");
    return 0;
}
