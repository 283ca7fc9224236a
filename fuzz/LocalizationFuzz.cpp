// Localization tables: any file as the current language's table, with English behind it.
#include "fuzz/FuzzSupport.h"
#include "platform/services/LocalizationTable.h"
#include "platform/storage/AssetLoader.h"

// Tries each input as the table of language xx, next to a small English table written once at
// start-up. Every run replaces xx.json and builds a new table over it.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    fuzzing::SharedScratch().Write("Localization/en.json",
                                   R"({"Menu.Play":"PLAY","Level":"LEVEL"})");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::SharedScratch().Write("Localization/xx.json", fuzzing::AsText(data, size));
    const platform::AssetLoader assets(fuzzing::SharedScratch().Root());
    platform::LocalizationTable table(assets);
    table.SetLanguage("XX");
    table.HasLanguage("xx");
    // The English file holds this key and the next, whatever the input is.
    table.Get("Menu.Play");
    table.Get("Level");
    table.Get("");
    return 0;
}
