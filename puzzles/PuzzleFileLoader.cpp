#include "puzzles/PuzzleFileLoader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/storage/AssetLoader.h"
#include "platform/text/CaseMapping.h"
#include "platform/text/CultureCompare.h"
#include "platform/text/Utf8.h"
#include "puzzles/PuzzleArrayReader.h"
#include "puzzles/PuzzleManager.h"

namespace WordPuzzles {
namespace {

constexpr size_t kRandomizedKeyboardSize = 27;

std::string RemoveAll(std::string s, std::string_view chars) {
    s.erase(std::remove_if(s.begin(), s.end(),
                           [&](char c) { return chars.find(c) != std::string_view::npos; }),
            s.end());
    return s;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t lf = text.find('\n', start);
        lines.push_back(text.substr(start, lf - start));
        if (lf == std::string::npos) break;
        start = lf + 1;
    }
    return lines;
}

// The byte offset where the code point after the first `count` begins, or npos when the text
// has no more than `count` code points.
size_t OffsetAfterCodePoints(const std::string& s, size_t count) {
    size_t seen = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;  // continuation byte
        if (seen++ == count) return i;
    }
    return std::string::npos;
}

// Plain ASCII is in NFC already, and most texts of a pack are: those are left as they are, with no
// copy made. Eight bytes at a time, as a large pack has hundreds of thousands of texts.
bool IsAscii(const std::string& s) {
    const char* p = s.data();
    size_t n = s.size();
    uint64_t high = 0;
    for (; n >= 8; p += 8, n -= 8) {
        uint64_t word;
        std::memcpy(&word, p, 8);
        high |= word;
    }
    for (; n > 0; ++p, --n)
        high |= static_cast<unsigned char>(*p);
    return (high & 0x8080808080808080ull) == 0;
}

void ToNfc(std::string& s) {
    if (!IsAscii(s)) s = platform::text::Nfc(s);
}

// The text of an asset, or nullopt with one error line when it is missing or over `maxBytes`.
std::optional<std::string> LoadLimited(const platform::AssetLoader& assets, const std::string& path,
                                       size_t maxBytes, const std::string& what,
                                       const std::string& fallback) {
    auto text = assets.LoadText(path);
    if (!text) {
        platform::Log::Error("The " + what + " '" + path + "' is missing; " + fallback + ".");
        return std::nullopt;
    }
    if (text->size() > maxBytes) {
        platform::Log::Error("The " + what + " '" + path + "' is larger than " +
                             std::to_string(maxBytes) + " bytes and is not read; " + fallback +
                             ".");
        return std::nullopt;
    }
    return text;
}

}  // namespace

size_t PuzzleFileLoader::CutLongClues(std::vector<PuzzleElement>& records,
                                      const std::string& source) {
    size_t cut = 0;
    for (PuzzleElement& p : records) {
        // No more code points than bytes: a clue that short needs no counting.
        if (p.Clue.size() <= PuzzleManager::MaxClueLength) continue;
        const size_t at = OffsetAfterCodePoints(p.Clue, PuzzleManager::MaxClueLength);
        if (at == std::string::npos) continue;
        p.Clue.resize(at);
        ++cut;
    }
    if (cut > 0) {
        platform::Log::Warning(source + " has " + std::to_string(cut) + " clue" +
                               (cut == 1 ? "" : "s") + " longer than " +
                               std::to_string(PuzzleManager::MaxClueLength) +
                               " characters; cut to that length.");
    }
    return cut;
}

std::map<std::string, std::string>& PuzzleFileLoader::Keyboards() {
    static std::map<std::string, std::string> keyboards;
    return keyboards;
}

bool PuzzleFileLoader::IsKeyboardCached(const std::string& language) {
    return Keyboards().count(language) > 0;
}
void PuzzleFileLoader::ResetKeyboardCache() {
    Keyboards().clear();
}

std::vector<PuzzleElement> PuzzleFileLoader::LoadPuzzleFile(const platform::AssetLoader& assets,
                                                            const LanguageList& languages,
                                                            const std::string& filename,
                                                            const std::string& language) {
    std::string code = language;
    const Language* lang = FindLanguage(languages, code);
    if (!lang || !lang->HasPuzzles) code = "en";
    const std::string path = "Puzzles/" + platform::text::ToLower(code) + "/" + filename;
    auto text = assets.LoadText(path);
    if (!text) {
        platform::Log::Error("The puzzle file '" + path + "' is missing; it gives no puzzles.");
        return {};
    }
    // The file is a bare array, read as the stored lists are, without wrapping a copy of it. The
    // reader refuses a file over the size or depth limit of outside JSON.
    std::string error;
    auto records = ReadPuzzleArray(*text, PuzzleArrayForm::BareArray, &error);
    if (!records) {
        platform::Log::Error("The puzzle file '" + path +
                             "' cannot be read as a JSON array of puzzles (" + error +
                             "); it gives no puzzles.");
        return {};
    }
    for (PuzzleElement& p : *records) {
        ToNfc(p.Puzzle);
        ToNfc(p.Clue);
        ToNfc(p.Category);
    }
    CutLongClues(*records, "The puzzle file '" + path + "'");
    return std::move(*records);
}

std::string PuzzleFileLoader::ReadKeyboardLetters(const platform::AssetLoader& assets,
                                                  const std::string& code) {
    const std::string path = "Puzzles/" + platform::text::ToLower(code) + "/Keyboard";
    // Sorting is culture-aware per pair of letters: a huge file would stall the first round.
    auto text = LoadLimited(assets, path, kMaxKeyboardBytes, "keyboard file",
                            "rounds offer only the characters of their puzzle");
    if (!text) return "";
    // Letter by letter: a ß in the file is one key of its own, not two S keys.
    return RemoveAll(
        platform::text::ToUpperSimple(platform::text::Nfc(platform::text::Trim(*text)), code),
        "\r\n ");
}

std::string PuzzleFileLoader::SortData(const std::string& letters) {
    auto characters = platform::text::SplitCodePoints(letters);
    std::stable_sort(characters.begin(), characters.end(),
                     [](const std::string& a, const std::string& b) {
                         return platform::text::CultureCompare(a, b) < 0;
                     });
    std::string out;
    for (const auto& c : characters)
        out += c;
    return out;
}

std::string PuzzleFileLoader::LoadKeyboard(const platform::AssetLoader& assets,
                                           const LanguageList& languages,
                                           const std::string& language, bool bForce) {
    auto& cache = Keyboards();
    if (auto it = cache.find(language); it != cache.end()) return it->second;
    std::string code = language;
    if (!bForce) {
        const Language* lang = FindLanguage(languages, code);
        if (!lang || !lang->HasPuzzles) code = "en";
    }
    // A missing keyboard is remembered as empty too, so its error is written once, not per round.
    std::string letters = SortData(ReadKeyboardLetters(assets, code));
    cache[code] = letters;
    return letters;
}

std::string PuzzleFileLoader::RemoveDuplicates(const std::string& input) {
    std::vector<std::string> seen;
    std::string out;
    for (const std::string& c : platform::text::SplitCodePoints(input)) {
        if (std::find(seen.begin(), seen.end(), c) != seen.end()) continue;
        seen.push_back(c);
        out += c;
    }
    return out;
}

std::string PuzzleFileLoader::GetRandomizedKeyboard(const platform::AssetLoader& assets,
                                                    const std::string& language,
                                                    const std::string& puzzle) {
    const auto pool = platform::text::SplitCodePoints(
        SortData(RemoveDuplicates(ReadKeyboardLetters(assets, language))));
    auto characters = platform::text::SplitCodePoints(puzzle);
    // With no fill letters to draw from, the keyboard is the puzzle's own characters.
    while (!pool.empty() && characters.size() < kRandomizedKeyboardSize) {
        characters.push_back(pool[platform::Random::Range(0, static_cast<int>(pool.size()))]);
    }
    // A stable two-way split on one fair bit per character is the whole shuffle.
    std::string first, second;
    for (const std::string& c : characters) {
        (platform::Random::Range(0, 2) == 1 ? first : second) += c;
    }
    return first + second;
}

std::vector<PuzzleElement> PuzzleFileLoader::LoadBilingual(const platform::AssetLoader& assets,
                                                           const std::string& langClue,
                                                           const std::string& langPuzzle) {
    auto pathOf = [](const std::string& code) {
        return "Bilingual/Easy/" + platform::text::ToLower(code);
    };
    bool missing = false;
    auto read = [&](const std::string& code) {
        auto text = LoadLimited(assets, pathOf(code), kMaxBilingualBytes, "bilingual file",
                                "it gives no pairs");
        if (!text) {
            missing = true;
            return std::vector<std::string>();
        }
        return SplitLines(
            platform::text::ToUpperSimple(platform::text::Nfc(platform::text::Trim(*text)), code));
    };
    const auto clues = read(langClue);
    const auto puzzles = read(langPuzzle);
    // A missing file has said so already; two files that drifted apart say which is longer.
    if (!missing && clues.size() != puzzles.size()) {
        platform::Log::Error("Bilingual count missmatch. '" + pathOf(langClue) + "' has " +
                             std::to_string(clues.size()) + " lines and '" + pathOf(langPuzzle) +
                             "' " + std::to_string(puzzles.size()) + "; only the first " +
                             std::to_string(std::min(clues.size(), puzzles.size())) +
                             " pairs are read.");
    }
    std::vector<PuzzleElement> out;
    const size_t n = std::min(clues.size(), puzzles.size());
    size_t empty = 0;
    for (size_t i = 0; i < n; ++i) {
        const std::string clue = RemoveAll(clues[i], "\r\n");
        const std::string puzzle = RemoveAll(puzzles[i], "\r\n");
        if (clue.empty() || puzzle.empty()) {
            // A blank line is a slip (an untranslated word says "null"): named, up to a few.
            if (++empty <= kMaxLinesNamed)
                platform::Log::Warning(
                    "The bilingual file '" + pathOf(clue.empty() ? langClue : langPuzzle) +
                    "' has an empty line " + std::to_string(i + 1) + "; that pair is left out.");
            continue;
        }
        // "null" marks a word without a translation.
        if (platform::text::ToLower(clue) == "null" || platform::text::ToLower(puzzle) == "null")
            continue;
        out.emplace_back(puzzle, clue, "bilingual", "", 0);
        out.back().Index = static_cast<int32_t>(i + 1);
    }
    if (empty > kMaxLinesNamed)
        platform::Log::Warning("The bilingual files '" + pathOf(langClue) + "' and '" +
                               pathOf(langPuzzle) + "' have " + std::to_string(empty) +
                               " empty lines in all.");
    CutLongClues(out, "The bilingual file '" + pathOf(langClue) + "'");
    return out;
}

}  // namespace WordPuzzles
