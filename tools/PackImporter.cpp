/*
 * Turns tab-separated text into a JSON puzzle pack and holds back the lines that break the rules.
 * Run reads the arguments and the input file, calls Import on its text and, when the result allows
 * it, writes what PackJson makes of the good records. Import parses line by line, hands the
 * surviving records to a PackChecker and merges both sets of problems. The line number, kept as
 * each record's item, ties the two together: a problem's item decides which record is dropped, and
 * a negative item stands for the whole import, which --force does not override.
 */
#include "tools/PackImporter.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <system_error>

#include "platform/storage/AssetLoader.h"
#include "platform/text/CaseMapping.h"
#include "platform/text/Utf8.h"
#include "puzzles/PuzzleElement.h"

namespace WordPuzzles {
namespace fs = std::filesystem;
namespace text = platform::text;

namespace {

constexpr const char* kUsage =
    "usage: pack_import [--force] [--assets DIR] LANG INPUT.tsv OUTPUT.json\n"
    "Turns a tab-separated file (puzzle, clue, category on each line; # starts a comment; a\n"
    "header line is optional) into a puzzle pack for the language LANG (en, es, fr, ...), checked\n"
    "with the rules of the shipped packs against the language's keyboard. Every problem is listed\n"
    "with its line number, and the pack is written only when there is none.\n"
    "  --force       write the good lines anyway, leaving out the lines with problems\n"
    "  --assets DIR  the game's assets folder (found beside the game when not given)\n"
    "Copy the pack into <data folder>/packs/LANG/ and its categories show in the category list.\n"
    "Exit code 0 when the pack was written clean, 1 when there were problems, 2 on wrong\n"
    "arguments or unreadable files.\n";

constexpr const char* kFieldNames[] = {"puzzle", "clue", "category"};

// Empty parts are kept: two separators in a row give an empty part between them, a trailing
// separator adds an empty last part, and empty text gives one empty part. For the last part `at`
// is npos, so the length runs past the end and substr cuts it there.
std::vector<std::string> Split(std::string_view s, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t at = s.find(separator, start);
        parts.emplace_back(s.substr(start, at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return parts;
}

// The names must stand in the order of kFieldNames, though blanks around them are ignored. A line
// with the same names in another order counts as a puzzle line.
bool IsHeader(const std::vector<std::string>& fields) {
    if (fields.size() != 3) return false;
    for (size_t i = 0; i < 3; ++i)
        if (text::ToLower(text::Trim(fields[i])) != kFieldNames[i]) return false;
    return true;
}

}  // namespace

// Run asks this before it honours --force, because a problem without a line cannot be solved by
// leaving lines out.
bool PackImporter::Result::HasFileProblem() const {
    return std::any_of(problems.begin(), problems.end(),
                       [](const PackProblem& p) { return p.item < 0; });
}

PackImporter::PackImporter(fs::path assetsRoot, std::ostream& out)
    : _assets(std::move(assetsRoot)), _out(out) {}

PackImporter::Result PackImporter::Import(std::string_view tsv, const std::string& language,
                                          const std::string& name) {
    Result result;
    // Language folders have lower-case names, so "EN" has to become "en" before the keyboard is
    // looked up.
    const std::string code = text::ToLower(language);
    // Problems are only collected here; printing waits until the checker's have been merged in and
    // all are sorted by line.
    const auto report = [&](int line, PackRule rule, const std::string& message) {
        result.problems.push_back({name, line, rule, message});
    };
    // Editors put a byte order mark in front of UTF-8; it is not text.
    if (tsv.starts_with("\xEF\xBB\xBF")) tsv.remove_prefix(3);

    std::vector<PackRecord> records;
    bool firstLine = true;
    const auto lines = Split(tsv, '\n');
    for (size_t i = 0; i < lines.size(); ++i) {
        // Blank and comment lines count too, so the number matches the one a text editor shows.
        const int number = static_cast<int>(i + 1);
        std::string line = lines[i];
        // Splitting at '\n' leaves the '\r' of a Windows line ending on the line.
        if (line.ends_with('\r')) line.pop_back();
        if (!text::IsValidUtf8(line)) {
            report(number, PackRule::NotUtf8, "is not valid UTF-8 text");
            firstLine = false;
            continue;
        }
        if (text::Trim(line).empty() || text::Trim(line).starts_with('#')) continue;
        const auto fields = Split(line, '\t');
        const bool header = firstLine && IsHeader(fields);
        // Blank lines and comments do not get this far, so a header may follow them. Once another
        // line has been seen, the same three names are read as a puzzle.
        firstLine = false;
        if (header) continue;
        // A tab at the end of the line counts as well: three texts each followed by a tab make
        // four fields, and the line is refused. The loop below relies on there being exactly
        // three.
        if (fields.size() != 3) {
            report(number, PackRule::Fields,
                   "has " + std::to_string(fields.size()) +
                       " tab-separated fields; a line has three: puzzle, clue, category");
            continue;
        }
        bool empty = false;
        for (size_t f = 0; f < 3; ++f) {
            if (!text::Trim(fields[f]).empty()) continue;
            report(number, PackRule::Empty, std::string("the ") + kFieldNames[f] + " is empty");
            empty = true;
        }
        if (empty) continue;
        // The answer in the capitals the grid shows, by the language's own rules.
        records.push_back({number, text::ToUpper(text::Nfc(text::Trim(fields[0])), code),
                           text::Nfc(text::Trim(fields[1])), text::Nfc(text::Trim(fields[2]))});
    }

    // The shipped packs' rules for one record and one file. The category size and the answers
    // of the other packs are rules of the shipped collection, not of a player's own pack.
    // The checker's own lines (its keyboard summary among them) are not the player's business;
    // its problems are listed below with the others, in line order.
    std::ostringstream checkerLines;
    PackChecker checker(_assets, checkerLines);
    checker.CheckRecords(name, records, code);
    std::set<int> bad;
    for (const PackProblem& p : result.problems)
        bad.insert(p.item);
    for (const PackProblem& p : checker.Problems()) {
        // The checker names the keyboard file itself: a problem of the whole import.
        result.problems.push_back(
            p.item < 0 ? PackProblem{name, -1, p.rule,
                                     "no keyboard to play \"" + code + "\" with (" + p.file + " " +
                                         p.message.substr(0, p.message.find(';')) +
                                         "); nothing can be imported"}
                       : p);
        // Adding -1 drops no record, since line numbers start at 1. Good records can therefore
        // remain beside a keyboard problem, and it is HasFileProblem that keeps Run from writing
        // them.
        bad.insert(p.item);
    }
    std::stable_sort(result.problems.begin(), result.problems.end(),
                     [](const PackProblem& a, const PackProblem& b) { return a.item < b.item; });
    for (const PackProblem& p : result.problems) {
        _out << name << ": ";
        if (p.item >= 0) _out << "line " << p.item << ": ";
        _out << p.message << '\n';
    }
    for (PackRecord& r : records)
        if (!bad.contains(r.item)) result.good.push_back(std::move(r));
    return result;
}

std::string PackImporter::PackJson(const std::vector<PackRecord>& records) {
    std::string out = "[\n";
    for (size_t i = 0; i < records.size(); ++i) {
        PuzzleElement p(records[i].puzzle, records[i].clue, records[i].category, "", 1);
        p.Index = static_cast<int32_t>(i);
        out += p.ToJson();
        out += i + 1 < records.size() ? ",\n" : "\n";
    }
    return out + "]\n";
}

int PackImporter::Run(const std::vector<std::string>& args, std::ostream& out,
                      std::string_view argv0) {
    bool force = false;
    fs::path assets;
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-h" || args[i] == "--help") {
            out << kUsage;
            return 0;
        }
        // When --assets is the last argument it has no folder to take, so it falls through to the
        // unknown option branch.
        if (args[i] == "--force") {
            force = true;
        } else if (args[i] == "--assets" && i + 1 < args.size()) {
            assets = args[++i];
        } else if (args[i].starts_with("-")) {
            out << "pack_import: unknown option " << args[i] << "\n" << kUsage;
            return 2;
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() != 3) {
        out << kUsage;
        return 2;
    }
    const auto& [language, input, output] = std::tie(positional[0], positional[1], positional[2]);
    if (assets.empty()) assets = platform::AssetLoader::FindRoot(argv0);
    std::error_code ec;
    if (assets.empty() || !fs::is_directory(assets / "Puzzles", ec)) {
        out << "pack_import: no assets folder with puzzles found" +
                   (assets.empty() ? std::string() : " at " + assets.string()) +
                   "; name it with --assets DIR\n";
        return 2;
    }

    const auto size = fs::file_size(input, ec);
    // On failure file_size returns the largest value of its type, so `ec` is what tells an
    // unreadable file from one that is too large in the message.
    if (ec || size > kMaxInputBytes) {
        out << "pack_import: cannot read " << input
            << (ec ? "" : " (larger than " + std::to_string(kMaxInputBytes) + " bytes)") << "\n";
        return 2;
    }
    std::ifstream in(input, std::ios::binary);
    const std::string tsv((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Iterators over the stream buffer leave the stream's state alone, so what shows here is a
    // failed open, which sets failbit without eofbit.
    if (!in && !in.eof()) {
        out << "pack_import: cannot read " << input << "\n";
        return 2;
    }

    PackImporter importer(assets, out);
    const Result result = importer.Import(tsv, language, fs::path(input).filename().string());
    const bool clean = result.problems.empty();
    // With --force at least one good line is needed, so a file with nothing but bad lines does not
    // replace an existing pack with an empty one.
    const bool write = clean || (force && !result.HasFileProblem() && !result.good.empty());
    if (write) {
        // Written beside the target and renamed over it: an interrupted import leaves no half pack.
        const fs::path target(output);
        const fs::path temporary = target.string() + ".part";
        {
            std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
            file << PackJson(result.good);
            // Closing flushes the buffer, so a full disk shows in the stream state tested next,
            // before the rename can replace the target.
            file.close();
            if (!file) {
                out << "pack_import: cannot write " << temporary.string() << "\n";
                fs::remove(temporary, ec);
                return 2;
            }
        }
        fs::rename(temporary, target, ec);
        if (ec) {
            // The message has to be built before the remove below, which overwrites `ec`.
            out << "pack_import: cannot write " << output << " (" << ec.message() << ")\n";
            fs::remove(temporary, ec);
            return 2;
        }
    }
    // The hint about --force appears only when good lines exist and no problem concerns the whole
    // file, which are the conditions under which the option would have written them.
    out << "pack_import: " << result.good.size() << " puzzle"
        << (result.good.size() == 1 ? "" : "s") << ", " << result.problems.size() << " problem"
        << (result.problems.size() == 1 ? "" : "s") << "; "
        << (write ? "wrote " + output : std::string("nothing written"))
        << (!clean && !write && !result.HasFileProblem() && !result.good.empty()
                ? " (--force writes the good lines)"
                : "")
        << "\n";
    // Problems give 1 even when --force wrote a pack, so a script can tell a partial pack from a
    // full one.
    return clean ? 0 : 1;
}

}  // namespace WordPuzzles
