#pragma once
// Turns a tab-separated file of puzzles into a pack the game reads: one line per puzzle with its
// answer, its clue and its category, separated by tabs. Lines starting with # are comments, blank
// lines are skipped, and a first line naming the three columns ("puzzle", "clue", "category", in
// any letter case) is a header. Answers are written in capitals by the language's own case rules
// (istanbul is İSTANBUL in Turkish), every text in NFC, the records indexed in file order.
//
// Every problem is printed with its line ("family.tsv: line 4: ..."): a line without three
// fields, an empty field, text that is not UTF-8, and whatever the pack checker finds in the
// record. The pack is written only when there is none, or with --force from the good lines alone.
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/PackChecker.h"

namespace WordPuzzles {

class PackImporter {
public:
    // A file larger than this is not read; no pack of puzzles comes near it.
    static constexpr size_t kMaxInputBytes = 16u << 20;

    struct Result {
        std::vector<PackRecord> good;       // the records of lines without problems, item = line
        std::vector<PackProblem> problems;  // in line order; item -1 for the whole file
        bool HasFileProblem() const;
    };

    // `assetsRoot` holds the language's keyboard, against which the answers are checked.
    PackImporter(std::filesystem::path assetsRoot, std::ostream& out);

    // Reads the text of a tab-separated file; `name` names it in the report.
    Result Import(std::string_view tsv, const std::string& language, const std::string& name);

    // The pack: a JSON array, one record per line, as the shipped packs are written.
    static std::string PackJson(const std::vector<PackRecord>& records);

    // The command line `pack_import [--force] [--assets DIR] LANG INPUT.tsv OUTPUT.json`: 0 when
    // the pack was written clean, 1 when there were problems (the pack then written only with
    // --force, from the good lines), 2 for wrong arguments or files that cannot be read or
    // written. `argv0` finds the installed assets when --assets is not given.
    static int Run(const std::vector<std::string>& args, std::ostream& out,
                   std::string_view argv0 = {});

private:
    std::filesystem::path _assets;
    std::ostream& _out;
};

}  // namespace WordPuzzles
