// The preference store file: a store opened over any bytes, read, written and opened again.
#include <cstdio>
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "platform/storage/PreferenceStore.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::SharedScratch().Clear();
    fuzzing::SharedScratch().Write("prefs.db", fuzzing::AsText(data, size));
    const auto file = fuzzing::SharedScratch().Root() / "prefs.db";
    {
        platform::PreferenceStore store(file);
        store.GetInt("_coins", 250);
        store.GetString("_foundPuzzles");
        store.GetFloat("volume", 1);
        store.HasKey("u_puzzles_en");
        store.SetInt("_coins", store.GetInt("_coins") + 1);
        store.SetString("_currentBackground", "bg");
    }
    // A write that returned must be there when the store is opened again: a file that cannot be
    // opened as a store is set aside and a fresh store takes its place.
    platform::PreferenceStore again(file);
    if (again.GetString("_currentBackground") != "bg") {
        std::fprintf(stderr, "a write to the store was lost\n");
        std::abort();
    }
    return 0;
}
