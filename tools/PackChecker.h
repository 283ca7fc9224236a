#pragma once
// Checks the puzzle packs under an assets folder before they ship: every puzzle file, keyboard and
// bilingual list, against what the grid can lay out and the keyboard can type. It reads the files
// through the game's own asset loader and keyboard reader, so it sees what a player would.
//
// Each problem is printed as it is found ("Puzzles/en/puzzles: record 12: ..."), and each file
// gets a summary line ("Puzzles/en/puzzles: 494 puzzles, 23 categories, ok").
#include <cstddef>
#include <filesystem>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/storage/AssetLoader.h"
#include "puzzles/PuzzleLimits.h"

namespace WordPuzzles {

enum class PackRule {
    NoPack,          // no Puzzles folder, no language folder, or a named language is missing
    FolderName,      // a language folder the game never reads (its name is not lower case)
    NoKeyboard,      // a language without a keyboard file, or one with no letters
    NotArray,        // a puzzle file that is not a bare JSON array of objects, or is over the size
                     // or depth limit of outside JSON; the file is skipped
    NoRecords,       // a language folder without puzzle files, or a file or list with nothing in it
    FieldType,       // a record field of the wrong JSON type, which the game reads as empty
    Empty,           // an empty Puzzle or Clue, or an empty bilingual line
    WordTooLong,     // a word longer than a grid row
    TooLong,         // a puzzle longer than the grid
    ClueTooLong,     // a clue longer than the game shows; the game cuts it
    Spacing,         // leading, trailing or doubled spaces, or a space other than U+0020
    Duplicate,       // the same Clue and Puzzle as an earlier record of the file
    NotNfc,          // text that is not in NFC
    OffKeyboard,     // a character the language's keyboard cannot type
    LineCount,       // bilingual lists of different lengths, so lines no longer pair up
    ClueHasAnswer,   // a clue that gives the answer away: the whole answer, or one of its words
                     // of three letters or more, inside the clue (folded as the game folds)
    RepeatedAnswer,  // an answer that another pack file of the same language has too
    SmallCategory,   // a category of the general pack with too few puzzles to be worth a row
    Fields,          // an imported line without exactly three tab-separated fields
    NotUtf8,         // an imported line that is not valid UTF-8
};

// One record as the checker reads it: texts as in the file, and where it came from (a record
// index, or the line of an imported file).
struct PackRecord {
    int item = -1;
    std::string puzzle;
    std::string clue;
    std::string category;
};

struct PackCheckOptions {
    // Fewer puzzles than this in a category of the general pack is a problem.
    size_t minCategoryPuzzles = 20;
};

struct PackProblem {
    std::string file;  // asset path without extension: "Puzzles/en/puzzles"
    int item = -1;     // record index from 0, or line number from 1; -1 for the file itself
    PackRule rule = PackRule::NoPack;
    std::string message;
};

class PackChecker {
public:
    // The game's own limits, so that a pack that passes is a pack the game can lay out.
    static constexpr size_t kMaxWordLength = WordPuzzles::kMaxWordLength;
    static constexpr size_t kMaxPuzzleLength = WordPuzzles::kMaxPuzzleLength;

    // The general pack, whose categories are rows of the category list.
    static constexpr const char* kCategoryPack = "puzzles";

    using Options = PackCheckOptions;

    PackChecker(std::filesystem::path assetsRoot, std::ostream& out, Options options);
    PackChecker(std::filesystem::path assetsRoot, std::ostream& out)
        : PackChecker(std::move(assetsRoot), out, Options{}) {}

    // Checks the named languages, or every language folder when none is named. Returns the number
    // of problems this call found.
    size_t Check(const std::vector<std::string>& languages);
    const std::vector<PackProblem>& Problems() const { return _problems; }

    // The command line `pack_check ASSETS_DIR [LANG ...]`: 0 when the packs are clean, 1 when
    // there is any problem, 2 when the arguments are wrong.
    static int Run(const std::vector<std::string>& args, std::ostream& out,
                   const Options& options = {});

    // Checks records that are not (yet) a shipped file, such as an imported pack, against the
    // rules of a single record and of one file (duplicates); `file` names them in the report and
    // each record's item is its line. The language's keyboard is read from the assets folder; a
    // missing one is reported and its letters go unchecked. Returns the problems found.
    size_t CheckRecords(const std::string& file, const std::vector<PackRecord>& records,
                        const std::string& language);

    // True when the clue gives the answer away (ClueHasAnswer), folded in `language`.
    static bool ClueContainsAnswer(std::string_view clue, std::string_view answer,
                                   std::string_view language);

private:
    // The folded forms (Level::CleanString) of a keyboard's letters.
    using FoldedKeys = std::set<std::string>;

    struct Place {
        Place(std::string f, int i = -1, std::string_view u = {})
            : file(std::move(f)), item(i), unit(u) {}
        std::string file;
        int item;
        std::string_view unit;  // "record" or "line"
    };

    void CheckLanguage(const std::string& code);
    const FoldedKeys* CheckKeyboard(const std::string& code);
    void CheckPuzzleFile(const std::string& file, const std::string& code, const FoldedKeys* keys);
    // The rules of one record, texts already in NFC; `seen` holds the file's (Clue, Puzzle)
    // pairs so far.
    void CheckRecordTexts(const Place& at, const std::string& puzzle, const std::string& clue,
                          const std::string& code, const FoldedKeys* keys,
                          std::map<std::pair<std::string, std::string>, int>& seen);
    void CheckBilingual(const std::vector<std::string>& languages);
    // The rules for a text the grid shows, in the form the game plays it.
    void CheckPlayedText(const Place& at, const std::string& text, const std::string& code,
                         const FoldedKeys* keys);

    void Report(const Place& at, PackRule rule, const std::string& message);
    void Summary(const std::string& file, const std::string& counts, size_t problemsBefore);

    platform::AssetLoader _assets;
    std::ostream& _out;
    Options _options;
    // Answers of the language being checked, folded, with the file and record that has each
    // first: a pack file may repeat its own answer under another clue, another file may not.
    std::map<std::string, std::pair<std::string, int>> _answers;
    std::vector<PackProblem> _problems;
    std::map<std::string, FoldedKeys> _keyboards;  // by language code, for the bilingual lists
};

}  // namespace WordPuzzles
