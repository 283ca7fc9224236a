/*
 * Finds a language's pack files on disk, reads each as a JSON array and keeps the records the game
 * can show and type. Load takes the sorted names from PackFiles, reads each text through the data
 * folder and hands it to ReadPack, which tidies the texts, drops unplayable records and shortens
 * long clues. Signature walks the same list, so a caller can compare two signatures instead of
 * reading the packs again. The functions share no state, and a file that fails is logged while the
 * next one is still read.
 */
#include "puzzles/UserPackReader.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/text/CaseMapping.h"
#include "platform/text/Utf8.h"
#include "puzzles/Level.h"
#include "puzzles/PuzzleArrayReader.h"
#include "puzzles/PuzzleFileLoader.h"
#include "puzzles/PuzzleLimits.h"

namespace WordPuzzles {
namespace fs = std::filesystem;
namespace text = platform::text;

namespace {

// A language code as our folders name them: letters, digits, '-' and '_' ("en", "pt-br").
bool IsFolderCode(const std::string& code) {
    // Neither a dot nor a slash passes, so the code stays a single folder name when PackFiles
    // joins it to the path. Capitals fail too, which is why PackFiles lowers the code first.
    return !code.empty() && code.size() <= 16 && std::all_of(code.begin(), code.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

// Whether the grid can lay the puzzle out and the keyboard type each of its letters. Punctuation
// and digits are shown from the start, as in the shipped packs.
bool IsPlayable(const std::string& puzzle, const std::set<std::string>& keys,
                const std::string& language) {
    // Lengths are counted in code points, not bytes, so an accented letter in NFC takes one place.
    const auto characters = text::ToCodePoints(puzzle);
    if (characters.empty() || characters.size() > static_cast<size_t>(kMaxPuzzleLength))
        return false;
    int word = 0;
    // Starting as if after a space makes a leading space fail the doubled-space test below.
    char32_t previous = U' ';
    for (char32_t c : characters) {
        if (c == U' ') {
            if (previous == U' ') return false;  // doubled spaces would make an empty word
            word = 0;
        } else if (text::IsWhiteSpace(c) || c < 0x20) {
            return false;  // only a plain space breaks a line of the grid
        } else {
            // Punctuation and digits count towards the word as letters do. A word of exactly
            // kMaxWordLength passes; one more character refuses the puzzle.
            if (++word > kMaxWordLength) return false;
            // The letter is cleaned the same way ReadPack cleans the keys; without that, equal
            // letters could fail to match.
            if (!keys.empty() && !text::IsPunctuation(c) && !text::IsDigit(c) &&
                !keys.contains(Level::CleanString(text::FromCodePoint(c), language)))
                return false;
        }
        previous = c;
    }
    return true;
}

}  // namespace

std::vector<std::string> UserPackReader::PackFiles(const platform::DataFolder& data,
                                                   const std::string& language) {
    const std::string code = text::ToLower(language);
    if (!IsFolderCode(code)) return {};
    std::vector<std::string> names;
    std::error_code ec;
    const fs::path folder = data.Root() / kFolder / code;
    if (!fs::is_directory(folder, ec)) return {};
    // The error_code forms report through ec instead of throwing. A failed open or step ends the
    // loop with the names found so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // The extension is compared exactly, so "animals.JSON" is skipped, and so is a folder
        // named "old.json".
        if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
        names.push_back(std::string(kFolder) + "/" + code + "/" + it->path().filename().string());
    }
    // Directory order is unspecified. Sorting keeps the signature, the order of the puzzles and
    // the cut at kMaxPacks the same from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

std::string UserPackReader::Signature(const platform::DataFolder& data,
                                      const std::string& language) {
    std::string signature;
    std::error_code ec;
    for (const std::string& name : PackFiles(data, language)) {
        const fs::path path = data.Root() / name;
        const auto size = fs::file_size(path, ec);
        const auto time = fs::last_write_time(path, ec).time_since_epoch().count();
        // A pack of 2048 bytes adds "packs/en/animals.json:2048:" and its change time as a raw
        // tick count, good for comparing but not for showing. The list is not cut at kMaxPacks
        // here, so a change in a file past the limit alters the signature too.
        signature += name + ":" + std::to_string(ec ? 0 : size) + ":" + std::to_string(time) + "\n";
    }
    return signature;
}

std::vector<PuzzleElement> UserPackReader::Load(const platform::DataFolder& data,
                                                const std::string& language,
                                                const std::string& keyboard) {
    std::vector<PuzzleElement> all;
    auto files = PackFiles(data, language);
    if (files.size() > kMaxPacks) {
        platform::Log::Warning("The folder '" + std::string(kFolder) + "/" +
                               text::ToLower(language) + "' holds " + std::to_string(files.size()) +
                               " packs; only the first " + std::to_string(kMaxPacks) +
                               " are read.");
        // The names are sorted, so with 103 files the last three by name are dropped.
        files.resize(kMaxPacks);
    }
    for (const std::string& name : files) {
        std::string problem;
        // The file can vanish between the listing and this read; no text and no stated problem is
        // reported as gone.
        const auto content = data.ReadText(name, &problem);
        if (!content) {
            platform::Log::Error("Your pack '" + name + "' cannot be read (" +
                                 (problem.empty() ? "it is gone" : problem) +
                                 "); it gives no puzzles.");
            continue;
        }
        auto records = ReadPack(*content, language, keyboard, name);
        all.insert(all.end(), std::make_move_iterator(records.begin()),
                   std::make_move_iterator(records.end()));
    }
    return all;
}

std::vector<PuzzleElement> UserPackReader::ReadPack(std::string_view json,
                                                    const std::string& language,
                                                    const std::string& keyboard,
                                                    const std::string& name) {
    std::string error;
    // The reader refuses a text over the size or depth limit of outside JSON.
    auto records = ReadPuzzleArray(json, PuzzleArrayForm::BareArray, &error);
    // An empty array is not a failure: it passes here and gives no records and no warning.
    if (!records) {
        platform::Log::Error("Your pack '" + name +
                             "' cannot be read as a JSON array of puzzles (" + error +
                             "); it gives no puzzles.");
        return {};
    }
    // With no keyboard the set stays empty, which IsPlayable takes as leave to skip the letter
    // check.
    std::set<std::string> keys;
    for (const std::string& key : text::SplitCodePoints(keyboard))
        keys.insert(Level::CleanString(key, language));

    std::vector<PuzzleElement> out;
    out.reserve(records->size());
    for (PuzzleElement& p : *records) {
        // A hand-written pack may have its answers in small letters; the grid shows capitals.
        p.Puzzle = text::ToUpper(text::Nfc(text::Trim(p.Puzzle)), language);
        p.Clue = text::Nfc(text::Trim(p.Clue));
        p.Category = text::Nfc(text::Trim(p.Category));
        // This must follow the tidying above: a clue of blanks is empty once trimmed, and the
        // letters must be capitals before they meet the keys.
        if (p.Clue.empty() || p.Category.empty() || !IsPlayable(p.Puzzle, keys, language)) continue;
        out.push_back(std::move(p));
    }
    // Moved-from records still count in records->size(), so 40 read and 37 kept gives 3 left out.
    if (const size_t left = records->size() - out.size(); left > 0) {
        platform::Log::Warning(
            "Your pack '" + name + "': " + std::to_string(left) + " of its " +
            std::to_string(records->size()) +
            " puzzles cannot be played (an empty text, no category, too long for the grid or "
            "letters the keyboard lacks) and are left out; " +
            std::to_string(out.size()) + " are offered.");
    }
    // Done after the filter, so clues of dropped records are not touched. A long clue is shortened
    // and does not cost the puzzle its place.
    PuzzleFileLoader::CutLongClues(out, "Your pack '" + name + "'");
    return out;
}

}  // namespace WordPuzzles
