#pragma once
// Reads the packaged puzzle files, keyboards and bilingual word lists into records and letters.
//   Puzzles/<code>/<file>   a bare JSON array of puzzle records
//   Puzzles/<code>/Keyboard the letters of the language's keyboard
//   Bilingual/Easy/<code>   one word per line; lines correspond across languages
// A broken or missing asset gives one error line naming it and an empty result, never a crash;
// so does an asset over the size limit of its kind, or a puzzle file nested too deep.
#include <map>
#include <string>
#include <vector>

#include "puzzles/Language.h"
#include "puzzles/PuzzleElement.h"

namespace platform {
class AssetLoader;
}

namespace WordPuzzles {

class PuzzleFileLoader {
public:
    // The records of one puzzle file, in file order, texts in NFC. A language without puzzles of
    // its own reads the English folder.
    static std::vector<PuzzleElement> LoadPuzzleFile(const platform::AssetLoader& assets,
                                                     const LanguageList& languages,
                                                     const std::string& filename,
                                                     const std::string& language);
    // The sorted keyboard letters of a language, cached per code for the life of the process.
    static std::string LoadKeyboard(const platform::AssetLoader& assets,
                                    const LanguageList& languages, const std::string& language,
                                    bool bForce);
    // A keyboard of at least 27 keys for one puzzle: its own characters plus random fill letters
    // of the language, split at random. Not cached.
    static std::string GetRandomizedKeyboard(const platform::AssetLoader& assets,
                                             const std::string& language,
                                             const std::string& puzzle);
    static std::string RemoveDuplicates(const std::string& input);
    // Sorts characters by the culture-aware order (a letter with a diacritic after its base).
    static std::string SortData(const std::string& letters);
    // Pairs the lines of two bilingual files into records: the clue language's line as clue, the
    // puzzle language's line as puzzle, and the line number (from 1) as Index, so that a pair
    // found unfit later can name its line. An empty line is named in a warning and its pair left
    // out; files of different lengths give the pairs of the shorter one.
    static std::vector<PuzzleElement> LoadBilingual(const platform::AssetLoader& assets,
                                                    const std::string& langClue,
                                                    const std::string& langPuzzle);

    // Cuts every clue longer than PuzzleManager::MaxClueLength code points to that length and
    // writes one warning naming `source` when any was cut. Returns how many were cut.
    static size_t CutLongClues(std::vector<PuzzleElement>& records, const std::string& source);

    // Size limits of the plain-text assets; a larger file is refused as broken.
    static constexpr size_t kMaxKeyboardBytes = 64u << 10;
    static constexpr size_t kMaxBilingualBytes = 16u << 20;
    // Problem lines named one by one in the log; past these, one line gives the count.
    static constexpr size_t kMaxLinesNamed = 5;

    static bool IsKeyboardCached(const std::string& language);
    // Empties the keyboard cache (tests, and a switch of the assets folder).
    static void ResetKeyboardCache();

private:
    static std::string ReadKeyboardLetters(const platform::AssetLoader& assets,
                                           const std::string& code);
    static std::map<std::string, std::string>& Keyboards();
};

}  // namespace WordPuzzles
