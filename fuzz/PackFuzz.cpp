// Puzzle files and stored used lists: the one-pass reader on any text, checked against the
// document reader it must agree with, then the loader's clean-up of what it read.
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "fuzz/FuzzSupport.h"
#include "puzzles/JsonHelper.h"
#include "puzzles/PuzzleArrayReader.h"
#include "puzzles/PuzzleFileLoader.h"

using namespace WordPuzzles;

namespace {

std::string Show(const std::optional<std::vector<PuzzleElement>>& records) {
    if (!records) return "refused";
    std::string out;
    for (const PuzzleElement& p : *records)
        out += p.ToJson() + "\n";
    return out;
}

// The document reading of a bare array: what the wrapper reading gives for {"Items":<text>}.
std::optional<std::vector<PuzzleElement>> BareThroughDocument(std::string_view text) {
    if (!platform::json::CheckLimits(text).empty()) return std::nullopt;
    const auto parsed = nlohmann::ordered_json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_array()) return std::nullopt;
    std::vector<PuzzleElement> out;
    for (const auto& element : parsed)
        out.push_back(element.get<PuzzleElement>());
    return out;
}

void Agree(const std::string& onePass, const std::string& document, std::string_view text) {
    if (onePass == document) return;
    std::fprintf(stderr, "The readers disagree on %zu bytes:\none pass:\n%s\ndocument:\n%s\n",
                 text.size(), onePass.c_str(), document.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzzing::AsText(data, size);
    auto bare = ReadPuzzleArray(text, PuzzleArrayForm::BareArray);
    Agree(Show(bare), Show(BareThroughDocument(text)), text);
    auto wrapped = ReadPuzzleArray(text, PuzzleArrayForm::Wrapped);
    Agree(Show(wrapped), Show(JsonHelper::FromJson<PuzzleElement>(text)), text);
    for (auto* records : {&bare, &wrapped}) {
        if (!*records) continue;
        PuzzleFileLoader::CutLongClues(**records, "fuzz");
        // What was read is written back as the game saves it, and must read back the same.
        const std::string saved = JsonHelper::ToJson(**records);
        Agree(Show(ReadPuzzleArray(saved, PuzzleArrayForm::Wrapped)), Show(*records), saved);
    }
    return 0;
}
