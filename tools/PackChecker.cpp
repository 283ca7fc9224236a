/*
 * Checks puzzle packs, keyboards and bilingual word lists against the limits and reading rules of
 * the game, and reports each problem by file and by record or line. Check walks a whole assets
 * folder, while CheckRecords takes records already in memory; both end in CheckRecordTexts and
 * CheckPlayedText, so the same text rules hold for both. Findings go through Report, which adds to
 * _problems and prints, and the methods get their own counts by comparing the list's size before
 * and after. A language's keyboard has to be checked before its texts, since the letters are
 * compared with the folded keys it leaves behind.
 */
#include "tools/PackChecker.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/core/JsonLimits.h"
#include "platform/text/Utf8.h"
#include "puzzles/Level.h"
#include "puzzles/PuzzleFileLoader.h"
#include "puzzles/PuzzleManager.h"
#include "scene/GameLanguages.h"

namespace WordPuzzles {
namespace fs = std::filesystem;
namespace text = platform::text;

namespace {

constexpr const char* kUsage =
    "usage: pack_check ASSETS_DIR [LANG ...]\n"
    "Checks the puzzle files, keyboards and bilingual lists under ASSETS_DIR (every language\n"
    "folder of ASSETS_DIR/Puzzles when no LANG is named). Exit code 0 when clean, 1 on any\n"
    "problem, 2 on wrong arguments.\n";

std::string CodePointName(char32_t c) {
    // Enough for "U+", eight hex digits and the closing zero. Short values are padded to four
    // digits, so a tab is U+0009.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
    return buffer;
}

// Quoted for the report, with invisible characters spelled out so a stray tab or newline shows.
std::string Quote(std::string_view s) {
    std::string out = "\"";
    for (char32_t c : text::ToCodePoints(s)) {
        if (c < 0x20 || c == 0x7F || (text::IsWhiteSpace(c) && c != U' '))
            out += "<" + CodePointName(c) + ">";
        else
            out += text::FromCodePoint(c);
    }
    return out + "\"";
}

// Zero takes the plural form: "0 puzzles", "1 puzzle", "2 puzzles".
std::string Plural(size_t n, std::string_view one, std::string_view many) {
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

// The names (without extension) of the regular files in a folder that end in `extension`, sorted.
std::vector<std::string> FileStems(const fs::path& folder, std::string_view extension) {
    std::vector<std::string> stems;
    std::error_code ec;
    // A folder that cannot be opened sets the error code and yields no entries, so the caller gets
    // an empty list and not an exception. The order of a directory walk is unspecified; the sort
    // below makes the reports come out the same on every disk.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file(ec) || entry.path().extension() != extension) continue;
        stems.push_back(entry.path().stem().string());
    }
    std::sort(stems.begin(), stems.end());
    return stems;
}

// Empty parts are kept, so "a  b" split at spaces gives "a", "" and "b", and an empty text gives
// one empty part. Callers for whom an empty text means no parts have to test for it themselves.
std::vector<std::string> SplitAt(const std::string& s, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t at = s.find(separator, start);
        // At the last part `at` is npos, and the huge length is cut by substr to what is left.
        parts.push_back(s.substr(start, at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return parts;
}

}  // namespace

// The path is made absolute at once, so a later change of the working directory does not move the
// checks. The stream is kept by reference and has to outlive the checker.
PackChecker::PackChecker(fs::path assetsRoot, std::ostream& out, Options options)
    : _assets(fs::absolute(assetsRoot)), _out(out), _options(options) {}

// Returns the problems this call added, not the total, as _problems keeps growing over several
// calls. An empty list of languages means every language folder.
size_t PackChecker::Check(const std::vector<std::string>& languages) {
    const size_t before = _problems.size();
    // The keyboard cache is keyed by language code alone, so one from another assets folder
    // would stand in for this one's.
    PuzzleFileLoader::ResetKeyboardCache();
    _keyboards.clear();

    std::vector<std::string> wanted;
    for (const std::string& code : languages)
        wanted.push_back(text::ToLower(code));

    std::error_code ec;
    const fs::path puzzles = _assets.Root() / "Puzzles";
    if (!fs::is_directory(puzzles, ec)) {
        Report({"Puzzles"}, PackRule::NoPack, "no Puzzles folder in " + _assets.Root().string());
    } else if (wanted.empty()) {
        std::vector<std::string> codes;
        for (const auto& entry : fs::directory_iterator(puzzles, ec)) {
            if (!entry.is_directory(ec)) continue;
            const std::string name = entry.path().filename().string();
            // The game asks for the lower-cased code, so on a case-sensitive disk this folder
            // would never be read.
            if (text::ToLower(name) != name) {
                Report({"Puzzles/" + name}, PackRule::FolderName,
                       "folder name is not lower case; the game reads Puzzles/" +
                           text::ToLower(name) + ", so this folder is not checked");
                continue;
            }
            codes.push_back(name);
        }
        // A folder skipped for its name has already been reported, so a Puzzles folder holding
        // just "ES" does not get a second message saying that there are no languages.
        if (codes.empty() && _problems.size() == before)
            Report({"Puzzles"}, PackRule::NoPack, "no language folders");
        std::sort(codes.begin(), codes.end());
        for (const std::string& code : codes)
            CheckLanguage(code);
    } else {
        for (const std::string& code : wanted) {
            if (fs::is_directory(puzzles / code, ec))
                CheckLanguage(code);
            else
                Report({"Puzzles/" + code}, PackRule::NoPack, "no such language folder");
        }
    }
    // Runs last because it takes its keys from _keyboards, which the language checks above have
    // filled. It also runs when the Puzzles folder is missing; the lists are then checked without
    // their letters.
    CheckBilingual(wanted);
    return _problems.size() - before;
}

void PackChecker::CheckLanguage(const std::string& code) {
    // Answers are compared within one language only; the same word in two languages is no
    // repetition. As the files come sorted, a repeated answer is reported in the later file and
    // points to the earlier one.
    _answers.clear();
    const FoldedKeys* keys = CheckKeyboard(code);
    const std::string folder = "Puzzles/" + code;
    const auto files = FileStems(_assets.Root() / folder, ".json");
    // A bilingual-only language keeps only the keyboard its rounds draw their letters from.
    if (files.empty() && !scene::IsBilingualOnlyLanguage(code))
        Report({folder}, PackRule::NoRecords, "no puzzle files (*.json)");
    for (const std::string& stem : files)
        CheckPuzzleFile(folder + "/" + stem, code, keys);
}

// Returns the folded keys, or nullptr when there is no usable keyboard, which tells the text
// checks to leave the letters alone: one missing file then gives one problem and not one for every
// puzzle. The pointer leads into _keyboards and must not be used after that is cleared.
const PackChecker::FoldedKeys* PackChecker::CheckKeyboard(const std::string& code) {
    const std::string file = "Puzzles/" + code + "/Keyboard";
    const size_t before = _problems.size();
    // The loader reads a missing and an empty keyboard alike; only the file itself tells them
    // apart.
    if (!_assets.LoadText(file)) {
        Report({file}, PackRule::NoKeyboard,
               "missing; the language has no keyboard, so its letters are not checked");
        return nullptr;
    }
    const std::string letters = PuzzleFileLoader::LoadKeyboard(_assets, {}, code, true);
    const auto keys = text::SplitCodePoints(letters);
    if (keys.empty()) {
        Report({file}, PackRule::NoKeyboard,
               "has no letters, so its puzzle letters are not checked");
        Summary(file, "0 keys", before);
        return nullptr;
    }
    // Each key is folded by the same CleanString call that CheckPlayedText applies to a character.
    // Changing one side alone would make good letters look missing.
    FoldedKeys& folded = _keyboards[code];
    for (const std::string& key : keys)
        folded.insert(Level::CleanString(key));
    // Counts the keys as written, so the number can be higher than that of the folded set when two
    // keys fold to the same text.
    Summary(file, Plural(keys.size(), "key", "keys"), before);
    return &folded;
}

// Faults that spoil the whole file are gathered in `unreadable`, reported once and end the check.
// Otherwise each record is checked on its own, and its texts, answers and categories are also
// compared with those met before.
void PackChecker::CheckPuzzleFile(const std::string& file, const std::string& code,
                                  const FoldedKeys* keys) {
    const size_t before = _problems.size();
    const auto content = _assets.LoadText(file);
    // Checked before any document is built, as the game checks it: the game refuses the file.
    const std::string overLimits = content ? platform::json::CheckLimits(*content) : "";
    // With exceptions turned off a syntax error gives a discarded value, and unread or oversized
    // content is given the same value without being parsed.
    const auto parsed = content && overLimits.empty()
                            ? nlohmann::ordered_json::parse(*content, nullptr, false)
                            : nlohmann::ordered_json(nlohmann::ordered_json::value_t::discarded);
    std::string unreadable;
    // The order of the tests matters: a discarded value also stands for content that was unread or
    // over the limits, so those two are ruled out before the text is called invalid JSON. The
    // records are looked at last, and the loop stops at the first that is not an object.
    if (!content)
        unreadable = "cannot be read";
    else if (!overLimits.empty())
        unreadable = "is " + overLimits + "; the game does not read it";
    else if (parsed.is_discarded())
        unreadable = "is not valid JSON";
    else if (!parsed.is_array())
        unreadable = "is not a bare JSON array";
    else
        for (size_t i = 0; i < parsed.size() && unreadable.empty(); ++i)
            if (!parsed[i].is_object())
                unreadable = "record " + std::to_string(i) + " is not a JSON object";
    if (!unreadable.empty()) {
        Report({file}, PackRule::NotArray, unreadable + "; the file is skipped");
        Summary(file, "skipped", before);
        return;
    }
    // An empty array is a problem but not an unreadable file, so the method goes on to the usual
    // summary, with 0 puzzles.
    if (parsed.empty()) Report({file}, PackRule::NoRecords, "has no puzzles");

    // Categories in first-met order of their first record, with their sizes.
    std::map<std::string, std::pair<int, size_t>> categories;
    std::map<std::pair<std::string, std::string>, int> seen;  // (Clue, Puzzle) -> first record
    // The slash makes the whole file name count, so a pack whose name merely ends the same way is
    // not held to the category size.
    const bool isCategoryPack = file.ends_with(std::string("/") + kCategoryPack);
    for (size_t i = 0; i < parsed.size(); ++i) {
        const Place at{file, static_cast<int>(i), "record"};
        const auto& record = parsed[i];
        // The game reads a mistyped field as empty without a word; nullopt marks one reported.
        const auto field = [&](const char* key) -> std::optional<std::string> {
            // A missing field comes back as an empty text and is reported further down if it is
            // Puzzle or Clue. A mistyped one has been reported here, and its nullopt keeps it from
            // being called empty as well.
            const auto it = record.find(key);
            if (it == record.end()) return std::string();
            if (it->is_string()) return it->get<std::string>();
            Report(at, PackRule::FieldType, std::string(key) + " is not a string");
            return std::nullopt;
        };
        for (const char* key : {"Index", "Difficulty"}) {
            const auto it = record.find(key);
            if (it == record.end()) continue;
            // Read as unsigned when it is: a huge unsigned value would wrap into range as signed.
            const bool fits =
                it->is_number_unsigned()
                    ? std::in_range<int32_t>(it->get<uint64_t>())
                    : it->is_number_integer() && std::in_range<int32_t>(it->get<int64_t>());
            if (!fits)
                Report(at, PackRule::FieldType, std::string(key) + " is not a 32-bit integer");
        }
        // Called only for its report on a wrong type; the text itself is not needed.
        field("Username");
        const auto puzzle = field("Puzzle");
        const auto clue = field("Clue");
        const auto category = field("Category");

        for (const auto& [name, value] : {std::pair{"Puzzle", &puzzle}, std::pair{"Clue", &clue},
                                          std::pair{"Category", &category}}) {
            if (*value && !text::IsNfc(**value))
                Report(at, PackRule::NotNfc,
                       std::string(name) + " " + Quote(**value) + " is not in NFC");
        }
        // From here on the texts are in the form the game holds after loading.
        const std::string nfcPuzzle = puzzle ? text::Nfc(*puzzle) : "";
        // A field already reported turns into an empty text here, which CheckRecordTexts passes
        // over without a further message.
        const std::string nfcClue = clue ? text::Nfc(*clue) : "";
        if (category && !category->empty()) {
            // try_emplace changes nothing when the category is known, so the first record stays
            // while the count grows: records 0 and 3 of one category end as first 0, count 2.
            auto& [first, count] =
                categories.try_emplace(text::Nfc(*category), static_cast<int>(i), 0).first->second;
            (void)first;
            ++count;
        }
        if (puzzle && text::Trim(nfcPuzzle).empty()) Report(at, PackRule::Empty, "Puzzle is empty");
        if (clue && text::Trim(nfcClue).empty()) Report(at, PackRule::Empty, "Clue is empty");
        CheckRecordTexts(at, nfcPuzzle, nfcClue, code, keys, seen);

        // One answer for one pack of the language: the other pack would play it again.
        if (text::Trim(nfcPuzzle).empty()) continue;
        // The key is the folded answer, so spellings that fold to the same text count as one
        // answer.
        const std::string answer = Level::CleanString(nfcPuzzle, code);
        const auto [other, isNew] = _answers.try_emplace(answer, file, static_cast<int>(i));
        // The first file to use an answer keeps it. A repetition inside one file is not reported
        // here; there only the same answer with the same clue counts, through `seen`.
        if (!isNew && other->second.first != file)
            Report(at, PackRule::RepeatedAnswer,
                   Quote(nfcPuzzle) + " is the answer of " + other->second.first + " record " +
                       std::to_string(other->second.second) + " too");
    }
    if (isCategoryPack) {
        // Possible only after the loop, when the counts are final. The problem is placed at the
        // category's first record, so that the report leads somewhere in the file.
        for (const auto& [name, firstAndCount] : categories) {
            const auto& [first, count] = firstAndCount;
            if (count >= _options.minCategoryPuzzles) continue;
            Report({file, first, "record"}, PackRule::SmallCategory,
                   "category " + Quote(name) + " has " + Plural(count, "puzzle", "puzzles") +
                       "; a category has at least " + std::to_string(_options.minCategoryPuzzles));
        }
    }
    Summary(file,
            Plural(parsed.size(), "puzzle", "puzzles") + ", " +
                Plural(categories.size(), "category", "categories"),
            before);
}

// The rules shared by pack files and imported records. Both callers pass texts already in NFC, and
// a `seen` map of their own that lives as long as the file or list being checked.
void PackChecker::CheckRecordTexts(const Place& at, const std::string& puzzle,
                                   const std::string& clue, const std::string& code,
                                   const FoldedKeys* keys,
                                   std::map<std::pair<std::string, std::string>, int>& seen) {
    const bool hasPuzzle = !text::Trim(puzzle).empty();
    const bool hasClue = !text::Trim(clue).empty();
    // The puzzle is checked even when the clue is blank, and the clue's length even when the
    // puzzle is, so one fault does not hide another. The rules after the return need both texts.
    if (hasPuzzle) CheckPlayedText(at, puzzle, code, keys);
    if (const size_t length = text::Length(clue); length > PuzzleManager::MaxClueLength)
        Report(at, PackRule::ClueTooLong,
               "Clue is " + std::to_string(length) + " characters; a clue has at most " +
                   std::to_string(PuzzleManager::MaxClueLength) + " and the game cuts it");
    if (!hasPuzzle || !hasClue) return;
    if (ClueContainsAnswer(clue, puzzle, code))
        Report(at, PackRule::ClueHasAnswer,
               "Clue " + Quote(clue) + " gives away the answer " + Quote(puzzle));
    // emplace leaves the first entry in place, so if records 2, 5 and 9 are alike, 5 and 9 both
    // point to 2. The texts are compared unfolded: another capital makes another pair.
    const auto [first, isNew] = seen.emplace(std::pair{clue, puzzle}, at.item);
    if (!isNew)
        Report(at, PackRule::Duplicate,
               Quote(puzzle) + " with the same Clue is " + std::string(at.unit) + " " +
                   std::to_string(first->second));
}

// Takes records that need not be in any file yet; `file` only labels the report, and each record
// brings its own line number. The result also counts a missing keyboard, although that problem
// names the keyboard file. Answers are not compared with those of other packs, as _answers is not
// used here.
size_t PackChecker::CheckRecords(const std::string& file, const std::vector<PackRecord>& records,
                                 const std::string& language) {
    const size_t before = _problems.size();
    const std::string code = text::ToLower(language);
    // Cleared for the same reason as in Check: a keyboard cached from another assets folder must
    // not answer for this one.
    PuzzleFileLoader::ResetKeyboardCache();
    _keyboards.clear();
    const FoldedKeys* keys = CheckKeyboard(code);
    std::map<std::pair<std::string, std::string>, int> seen;
    for (const PackRecord& r : records) {
        const Place at{file, r.item, "line"};
        if (text::Trim(r.puzzle).empty()) Report(at, PackRule::Empty, "Puzzle is empty");
        if (text::Trim(r.clue).empty()) Report(at, PackRule::Empty, "Clue is empty");
        for (const auto& [name, value] :
             {std::pair{"Puzzle", &r.puzzle}, std::pair{"Clue", &r.clue},
              std::pair{"Category", &r.category}}) {
            if (!text::IsNfc(*value))
                Report(at, PackRule::NotNfc,
                       std::string(name) + " " + Quote(*value) + " is not in NFC");
        }
        // Normalized after the NFC report, so the remaining rules judge composed text and a
        // decomposed letter is not reported again as missing from the keyboard.
        CheckRecordTexts(at, text::Nfc(r.puzzle), text::Nfc(r.clue), code, keys, seen);
    }
    return _problems.size() - before;
}

namespace {

// The words of a folded text with the punctuation around them taken off: "¡ya!" is "ya".
std::vector<std::string> BareWords(const std::string& folded) {
    std::vector<std::string> words;
    for (const std::string& word : SplitAt(folded, ' ')) {
        auto points = text::ToCodePoints(word);
        const auto isPart = [](char32_t c) { return text::IsLetter(c) || text::IsDigit(c); };
        const auto first = std::find_if(points.begin(), points.end(), isPart);
        // The base of the reverse iterator is one past the last letter or digit. In a word of
        // punctuation alone, `first` is the end and `last` the beginning, so the loop does not run
        // and the word is dropped. Punctuation between two letters stays.
        const auto last = std::find_if(points.rbegin(), points.rend(), isPart).base();
        std::string bare;
        for (auto it = first; it < last; ++it)
            bare += text::FromCodePoint(*it);
        if (!bare.empty()) words.push_back(bare);
    }
    return words;
}

// Digits are not counted, so "3d" has one letter.
size_t LetterCount(std::string_view s) {
    const auto points = text::ToCodePoints(s);
    return static_cast<size_t>(std::count_if(points.begin(), points.end(), text::IsLetter));
}

// Whether `part` stands in `whole` as whole words: no letter or digit right before or after it.
bool ContainsAsWords(const std::string& whole, const std::string& part) {
    // Works on code points, so that the neighbour looked at is a whole character and not a byte of
    // one. `part` must not be empty; ClueContainsAnswer returns before it could be.
    const auto w = text::ToCodePoints(whole);
    const auto p = text::ToCodePoints(part);
    const auto isWordChar = [](char32_t c) { return text::IsLetter(c) || text::IsDigit(c); };
    // A hit inside another word does not end the search, which goes on one character later. In
    // "playa ya" the first "ya", at 3, follows an "a" and is passed over; the second, at 6, stands
    // after a space and ends the text, so it counts.
    for (auto it = std::search(w.begin(), w.end(), p.begin(), p.end()); it != w.end();
         it = std::search(it + 1, w.end(), p.begin(), p.end())) {
        const auto end = it + static_cast<std::ptrdiff_t>(p.size());
        if ((it == w.begin() || !isWordChar(*(it - 1))) && (end == w.end() || !isWordChar(*end)))
            return true;
    }
    return false;
}

}  // namespace

// Clue and answer are folded by the same rules of the language before they are compared, so "GATO"
// is found in "Un gato negro". Single words of the answer are tried first, then the whole answer.
bool PackChecker::ClueContainsAnswer(std::string_view clue, std::string_view answer,
                                     std::string_view language) {
    const std::string foldedClue = Level::CleanString(clue, language);
    const std::string foldedAnswer = Level::CleanString(text::Trim(answer), language);
    const auto words = BareWords(foldedAnswer);
    // An answer of nothing but punctuation has no words that a clue could give away.
    if (words.empty()) return false;
    // A long word is given away wherever it stands ("gatos" holds "gato"); a short one, or a
    // whole answer of short words, only as words of its own, or "sol" would be found in "consola".
    for (const std::string& word : words)
        if (LetterCount(word) >= 3 && foldedClue.find(word) != std::string::npos) return true;
    // Rebuilt from the bare words with single spaces, so punctuation around the answer's words, as
    // in "¡ya va!", does not keep it from being found.
    std::string whole;
    for (const std::string& word : words)
        whole += (whole.empty() ? "" : " ") + word;
    return ContainsAsWords(foldedClue, whole);
}

// Checks a text as the player would see it on the grid. It must not be empty, because its first
// and last characters are read; both callers pass over blank texts. Without `keys` only the letter
// check is left out.
void PackChecker::CheckPlayedText(const Place& at, const std::string& played,
                                  const std::string& code, const FoldedKeys* keys) {
    const std::string quoted = Quote(played);
    if (played.front() == ' ' || played.back() == ' ')
        Report(at, PackRule::Spacing, quoted + " starts or ends with a space");
    if (played.find("  ") != std::string::npos)
        Report(at, PackRule::Spacing, quoted + " has two spaces in a row");

    // Lengths are counted in code points, so É counts once although it takes two bytes in UTF-8.
    const auto characters = text::ToCodePoints(played);
    if (characters.size() > kMaxPuzzleLength)
        Report(at, PackRule::TooLong,
               quoted + " is " + std::to_string(characters.size()) +
                   " characters; a puzzle has at most " + std::to_string(kMaxPuzzleLength));
    // The grid breaks lines only at plain spaces, so any other space glues two words together.
    for (const std::string& word : SplitAt(played, ' ')) {
        // Two spaces in a row give an empty word of length 0, which passes here because the
        // spacing has already been reported.
        const size_t length = text::Length(word);
        if (length > kMaxWordLength)
            Report(at, PackRule::WordTooLong,
                   "word " + Quote(word) + " is " + std::to_string(length) +
                       " characters; a word has at most " + std::to_string(kMaxWordLength));
    }

    // Collected first and reported after the loop, each character once and in order of appearance.
    // A letter missing from the keyboard that occurs five times is then named once, and all
    // missing letters share one message.
    std::vector<char32_t> oddSpaces, missing;
    const auto addOnce = [](std::vector<char32_t>& list, char32_t c) {
        if (std::find(list.begin(), list.end(), c) == list.end()) list.push_back(c);
    };
    for (char32_t c : characters) {
        if (c == U' ') continue;
        // Tested before the keyboard, or a no-break space would be reported as a missing key and
        // not as a spacing fault.
        if (text::IsWhiteSpace(c)) {
            addOnce(oddSpaces, c);
        } else if (keys && !text::IsPunctuation(c) && !text::IsDigit(c) &&
                   !keys->contains(Level::CleanString(text::FromCodePoint(c)))) {
            addOnce(missing, c);
        }
    }
    for (char32_t c : oddSpaces)
        Report(at, PackRule::Spacing,
               quoted + " has the space " + CodePointName(c) + "; only U+0020 separates words");
    if (!missing.empty()) {
        std::string names;
        for (char32_t c : missing)
            names += (names.empty() ? "" : ", ") + Quote(text::FromCodePoint(c)) + " (" +
                     CodePointName(c) + ")";
        Report(at, PackRule::OffKeyboard,
               quoted + " has characters the " + code + " keyboard lacks: " + names);
    }
}

// Checks the lists of the named languages, or every list when none is named. The folder is
// optional, so its absence is no problem.
void PackChecker::CheckBilingual(const std::vector<std::string>& languages) {
    const std::string folder = "Bilingual/Easy";
    std::error_code ec;
    if (!fs::is_directory(_assets.Root() / folder, ec)) return;
    std::vector<std::pair<std::string, size_t>> counts;
    for (const std::string& stem : FileStems(_assets.Root() / folder, ".txt")) {
        // Lower-cased only for comparing and for finding the keyboard; the path keeps the spelling
        // found on disk.
        const std::string code = text::ToLower(stem);
        if (!languages.empty() &&
            std::find(languages.begin(), languages.end(), code) == languages.end())
            continue;
        const std::string file = folder + "/" + stem;
        const size_t before = _problems.size();
        const auto content = _assets.LoadText(file);
        if (!content) {
            Report({file}, PackRule::NoRecords, "cannot be read");
            // An unreadable list is left out of the counts, so it does not cause a message about
            // differing numbers of lines as well.
            continue;
        }
        // Read as the loader does: the whole text trimmed, split at line feeds, carriage returns
        // dropped, each line upper-cased.
        const std::string trimmed = text::Trim(*content);
        // Splitting an empty text would give one empty part, and an empty list would pass as
        // having one line.
        const auto lines = trimmed.empty() ? std::vector<std::string>() : SplitAt(trimmed, '\n');
        if (lines.empty()) Report({file}, PackRule::NoRecords, "has no lines");
        // A language without a checked keyboard has no entry here, and its lines are checked for
        // everything but their letters.
        const auto keyboard = _keyboards.find(code);
        const FoldedKeys* keys = keyboard == _keyboards.end() ? nullptr : &keyboard->second;
        for (size_t i = 0; i < lines.size(); ++i) {
            // Lines are counted from 1, while the records of a pack are counted from 0.
            const Place at{file, static_cast<int>(i + 1), "line"};
            std::string line = lines[i];
            std::erase(line, '\r');
            // "null" marks a word without a translation; the game skips its pair.
            if (text::ToLower(line) == "null") continue;
            if (text::Trim(line).empty()) {
                Report(at, PackRule::Empty, "is empty; the game skips its pair");
                continue;
            }
            if (!text::IsNfc(line)) Report(at, PackRule::NotNfc, Quote(line) + " is not in NFC");
            CheckPlayedText(at, text::ToUpperSimple(text::Nfc(line)), code, keys);
        }
        // Lines marked "null" and blank lines count too, since the pairs are made by position.
        counts.emplace_back(stem, lines.size());
        Summary(file, Plural(lines.size(), "line", "lines"), before);
    }
    // Comparing each list with the first is enough, as lists that all equal the first equal each
    // other. With no lists the function is not called, so front() is not reached on an empty
    // vector.
    const bool mismatch = std::any_of(counts.begin(), counts.end(), [&](const auto& c) {
        return c.second != counts.front().second;
    });
    if (mismatch) {
        std::string list;
        for (const auto& [stem, n] : counts)
            list += (list.empty() ? "" : ", ") + stem + " " + std::to_string(n);
        Report({folder}, PackRule::LineCount,
               "the lists have different numbers of lines (" + list +
                   "); the game pairs them line by line");
    }
}

// Every problem passes through here, so the list and the printed report stay in step. A negative
// item means the file as a whole and prints no number; otherwise a line reads like
// "Puzzles/es/animals: record 4: Clue is empty".
void PackChecker::Report(const Place& at, PackRule rule, const std::string& message) {
    _problems.push_back({at.file, at.item, rule, message});
    _out << at.file << ": ";
    if (at.item >= 0) _out << at.unit << " " << at.item << ": ";
    _out << message << '\n';
}

// `problemsBefore` is the size of _problems when the caller began: with 10 then and 12 now the
// line ends in "2 problems".
void PackChecker::Summary(const std::string& file, const std::string& counts,
                          size_t problemsBefore) {
    const size_t n = _problems.size() - problemsBefore;
    _out << file << ": " << counts << ", " << (n == 0 ? "ok" : Plural(n, "problem", "problems"))
         << '\n';
}

int PackChecker::Run(const std::vector<std::string>& args, std::ostream& out,
                     const Options& options) {
    // Emptiness is tested first, as args[0] does not exist otherwise. Anything starting with a
    // dash prints the usage text, but only -h and --help count as success.
    if (args.empty() || args[0].starts_with("-")) {
        out << kUsage;
        return args.empty() || (args[0] != "-h" && args[0] != "--help") ? 2 : 0;
    }
    PackChecker checker(args[0], out, options);
    // The arguments after the folder are language codes; with none the list is empty and Check
    // takes every language folder.
    const size_t problems = checker.Check({args.begin() + 1, args.end()});
    out << "pack_check: " << Plural(problems, "problem", "problems") << '\n';
    return problems == 0 ? 0 : 1;
}

}  // namespace WordPuzzles
