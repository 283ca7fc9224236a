#pragma once
// The player's own puzzle packs: any *.json file in <data folder>/packs/<language>/, a bare JSON
// array of puzzle records as the shipped packs are (pack_import writes them). Their categories
// join the category list beside the shipped ones.
//
// A pack is outside input: a file that is not such an array (or is over the size or depth limit
// of outside JSON) gives one log line naming it and no puzzles; a record the game cannot play (an
// empty text, no category, a puzzle too long for the grid, letters the language's keyboard lacks)
// is left out, and one log line names the file and how many were. Nothing here throws.
#include <string>
#include <string_view>
#include <vector>

#include "puzzles/PuzzleElement.h"

namespace platform {
class DataFolder;
}

namespace WordPuzzles {

class UserPackReader {
public:
    static constexpr const char* kFolder = "packs";
    // Past this many files in one language folder the rest are not read (and it is said once).
    static constexpr size_t kMaxPacks = 100;

    // The pack files of a language, "packs/<code>/<name>.json", sorted by name; empty for a code
    // that could not be a folder name of ours.
    static std::vector<std::string> PackFiles(const platform::DataFolder& data,
                                              const std::string& language);
    // Names, sizes and change times of the pack files: when it is unchanged, so are the packs.
    static std::string Signature(const platform::DataFolder& data, const std::string& language);

    // The playable records of every pack of the language, in file order, files by name. The
    // keyboard (PuzzleFileLoader::LoadKeyboard) decides which letters can be typed; with none,
    // letters are not checked.
    static std::vector<PuzzleElement> Load(const platform::DataFolder& data,
                                           const std::string& language,
                                           const std::string& keyboard);

    // The playable records of one pack's text, named `name` in the log: texts in NFC and trimmed,
    // the puzzle in capitals by the language's rules, long clues cut.
    static std::vector<PuzzleElement> ReadPack(std::string_view json, const std::string& language,
                                               const std::string& keyboard,
                                               const std::string& name);
};

}  // namespace WordPuzzles
