/*
 * Writes a shared puzzle as JSON through PuzzleElement and reads one back behind a chain of
 * checks. Read tests limits, syntax, shape, encoding and then the size of the puzzle text; the
 * first failed check ends it through Refused, so a Result holds either a puzzle or a reason.
 */
#include "online/LinkRecord.h"

#include <nlohmann/json.hpp>

#include "platform/core/JsonLimits.h"
#include "platform/text/Utf8.h"
#include "puzzles/PuzzleLimits.h"

namespace online {
namespace {

using WordPuzzles::PuzzleElement;

LinkRecord::Result Refused(std::string why) {
    return {std::nullopt, std::move(why)};
}

// The longest run of characters between plain spaces (the grid breaks lines only there).
size_t LongestWord(std::string_view text) {
    size_t longest = 0, start = 0;
    while (start <= text.size()) {
        // For "AB CDE" the pieces measure 2 and 3, so 3 is returned; doubled or trailing spaces
        // give empty pieces of length 0.
        size_t end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        longest = std::max(longest, platform::text::Length(text.substr(start, end - start)));
        start = end + 1;
    }
    return longest;
}

}  // namespace

std::string LinkRecord::Write(const std::string& puzzle, const std::string& clue,
                              const std::string& name) {
    PuzzleElement record(puzzle, clue, std::string(kCategory),
                         name.empty() ? std::string(kAnonymous) : name, 0);
    return record.ToJson();
}

LinkRecord::Result LinkRecord::Read(std::string_view json) {
    if (const std::string limit = platform::json::CheckLimits(json); !limit.empty())
        return Refused("the record is " + limit);
    // With exceptions switched off, malformed text yields a discarded value, tested next, instead
    // of a throw.
    const auto document = nlohmann::ordered_json::parse(json, nullptr, false);
    if (document.is_discarded()) return Refused("the record is not JSON");
    if (!document.is_object()) return Refused("the record is not a JSON object");
    PuzzleElement record = document.get<PuzzleElement>();
    for (const std::string* text : {&record.Puzzle, &record.Clue, &record.Username}) {
        if (!platform::text::IsValidUtf8(*text)) return Refused("the record is not UTF-8 text");
    }
    // Normalised before measuring, since composing a letter with its accent can shorten the text.
    record.Puzzle = platform::text::Nfc(record.Puzzle);
    record.Clue = platform::text::Nfc(record.Clue);
    record.Username = platform::text::Nfc(record.Username);
    if (platform::text::Trim(record.Puzzle).empty()) return Refused("the record has no puzzle");
    const size_t length = platform::text::Length(record.Puzzle);
    if (length > static_cast<size_t>(WordPuzzles::kMaxPuzzleLength))
        return Refused("the puzzle is " + std::to_string(length) + " characters; the grid holds " +
                       std::to_string(WordPuzzles::kMaxPuzzleLength));
    // A puzzle within the total length can still fail here: lines break only at spaces, so one
    // long word could not be split.
    if (LongestWord(record.Puzzle) > static_cast<size_t>(WordPuzzles::kMaxWordLength))
        return Refused("the puzzle has a word longer than " +
                       std::to_string(WordPuzzles::kMaxWordLength) + " characters");
    return {std::move(record), ""};
}

}  // namespace online
