// The preference store file: a store opened over any bytes, read, written and opened again.
#include <cstdio>
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "platform/storage/PreferenceStore.h"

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
    Folder().Clear();
    Folder().Write("prefs.db", fuzzing::AsText(data, size));
    const auto file = Folder().Root() / "prefs.db";
    {
        platform::PreferenceStore store(file);
        store.GetInt("_coins", 250);
        store.GetString("_foundPuzzles");
        store.GetFloat("volume", 1);
        store.HasKey("u_puzzles_en");
        store.SetInt("_coins", store.GetInt("_coins") + 1);
        store.SetString("_currentBackground", "bg");
    }
    // A write that returned must be there when the store is opened again. A store whose file
    // cannot be opened as a store runs in memory and keeps nothing; until every such file is set
    // aside and replaced, HANGMAN_FUZZ_KNOWN_STORE_LOSS=1 reports the loss once and goes on.
    platform::PreferenceStore again(file);
    if (again.GetString("_currentBackground") != "bg") {
        static const bool known = std::getenv("HANGMAN_FUZZ_KNOWN_STORE_LOSS") != nullptr;
        static bool reported = false;
        if (!known) std::abort();
        if (!reported) std::fprintf(stderr, "known fault: a write to the store was lost\n");
        reported = true;
    }
    return 0;
}
