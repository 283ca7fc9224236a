// The puzzle record of a shared link on any text, and the whole way a record travels: written,
// wrapped, cut out of the payload, read back to the same puzzle.
#include <cstdio>
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "online/LinkPayload.h"
#include "online/LinkRecord.h"
#include "platform/text/Utf8.h"

using online::LinkPayload;
using online::LinkRecord;

namespace {

void Expect(bool holds, const char* what, std::string_view input) {
    if (holds) return;
    std::fprintf(stderr, "%s (input of %zu bytes)\n", what, input.size());
    std::abort();
}

bool Same(const WordPuzzles::PuzzleElement& a, const WordPuzzles::PuzzleElement& b) {
    return a.Puzzle == b.Puzzle && a.Clue == b.Clue && a.Username == b.Username;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input = fuzzing::AsText(data, size);
    // The record as a link's body, too: a stranger's body is read before the record is.
    for (const auto& text :
         {std::optional<std::string>(std::string(input)), LinkPayload::NumericOut(input)}) {
        if (!text) continue;
        const auto read = LinkRecord::Read(*text);
        Expect(read.puzzle.has_value() == read.problem.empty(),
               "a record was both read and refused, or neither", input);
        if (!read.puzzle) continue;
        const auto& puzzle = *read.puzzle;
        Expect(platform::text::IsValidUtf8(puzzle.Puzzle) &&
                   platform::text::IsValidUtf8(puzzle.Clue) &&
                   platform::text::IsValidUtf8(puzzle.Username),
               "a record read to text that is not UTF-8", input);

        // Shared again, the puzzle arrives as it is now.
        const std::string record = LinkRecord::Write(puzzle.Puzzle, puzzle.Clue, puzzle.Username);
        auto expected = puzzle;
        if (expected.Username.empty()) expected.Username = std::string(LinkRecord::kAnonymous);
        const auto again = LinkRecord::Read(record);
        Expect(again.puzzle && Same(*again.puzzle, expected), "a written record read differently",
               input);
        const auto payload = LinkPayload::Wrap(record);
        if (!payload) continue;  // characters above 255 do not travel
        const auto body = LinkPayload::CutBody(*payload);
        const auto arrived = body ? LinkPayload::NumericOut(*body) : std::nullopt;
        const auto opened = arrived ? LinkRecord::Read(*arrived) : LinkRecord::Result{};
        Expect(opened.puzzle && Same(*opened.puzzle, expected), "a shared record arrived changed",
               input);
    }
    return 0;
}
