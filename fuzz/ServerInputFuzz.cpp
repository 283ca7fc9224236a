// What a stranger sends the leaderboard server before anything is stored: a request path, a
// written record checked against the rules, and a rules file. Parts are cut at NUL bytes: the
// path, the record's JSON, a rules document. Nothing may crash; a path that is taken holds only
// valid keys; the default rules let a player write only their own record, and only one that
// names them.
#include <cstdio>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "fuzz/FuzzSupport.h"
#include "server/DbPath.h"
#include "server/Rules.h"

namespace {

void Expect(bool holds, const char* what, size_t size) {
    if (holds) return;
    std::fprintf(stderr, "%s (input of %zu bytes)\n", what, size);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto parts = fuzzing::SplitAtNul(fuzzing::AsText(data, size));
    const server::Rules rules = server::Rules::Defaults();

    std::string problem;
    const auto path = server::DbPath::FromRequest(parts[0], problem);
    if (path) {
        Expect(path->Depth() <= server::DbPath::kMaxDepth, "a path deeper than the limit", size);
        for (const std::string& key : path->Segments())
            Expect(server::DbPath::IsValidKey(key), "a path with a key that is not valid", size);
        const auto record = rules.WritableRecord("player-1", *path);
        if (record) {
            Expect(record->Depth() == 2 && record->Segments()[1] == "player-1",
                   "the rules let a player write a record not their own", size);
            if (parts.size() > 1) {
                // The server reads bodies at most 32 deep; the record check must hold on any.
                const auto value = nlohmann::json::parse(parts[1], nullptr, false);
                if (!value.is_discarded() && rules.CheckRecord("player-1", *record, value).empty())
                    Expect(value.is_null() ||
                               (value.is_object() && value.value("userID", "") == "player-1"),
                           "a record naming another player passed the rules", size);
            }
        }
    }
    if (parts.size() > 2) (void)server::Rules::Parse(parts[2], problem);
    return 0;
}
