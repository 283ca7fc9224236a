#pragma once
// Who may read and write what. The rules file ("rules.json" in the data folder, written with the
// defaults at first start) lists boards; nothing outside a listed board can be read or written:
//   {"boards": {"LB_TopScores": {"read": "signedIn", "write": "ownRecord",
//                                "minScore": 0, "maxScore": 10000000, "maxTextLength": 64}}}
// read: "signedIn" (any valid token) or "nobody"; write: "ownRecord" (a player writes only
// <board>/<own user id>, a board record of the right shape) or "nobody". A file that cannot be
// read exactly so is logged and the built-in defaults apply: a damaged file never opens anything.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "server/DbPath.h"

namespace server {

class Rules {
public:
    struct Board {
        bool signedInRead = true;
        bool ownRecordWrite = true;
        int64_t minScore = 0;
        int64_t maxScore = 10'000'000;
        size_t maxTextLength = 64;
    };

    static Rules Defaults();
    static std::string DefaultText();
    // Reads the file, or writes the defaults there when it does not exist.
    static Rules Load(const std::filesystem::path& file,
                      const std::function<void(const std::string&)>& log);
    // Nothing (with `problem` set) when the text is not a rules document.
    static std::optional<Rules> Parse(const std::string& text, std::string& problem);

    bool MayRead(const DbPath& path) const;  // for a signed-in user
    // The record a write at `path` by `userId` changes, when the rules let that user write it.
    std::optional<DbPath> WritableRecord(const std::string& userId, const DbPath& path) const;
    // Empty when the record (after the write; null when deleted) may be stored; else why not.
    std::string CheckRecord(const std::string& userId, const DbPath& record,
                            const nlohmann::json& value) const;

private:
    std::map<std::string, Board> _boards;
};

}  // namespace server
