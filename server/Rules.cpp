/*
 * Decides which database paths a user may read or write, from a table of boards read out of a JSON
 * file. Load yields either the whole parsed file or the whole set of defaults, never a mixture.
 * For a write, WritableRecord first maps the path to the record it touches, and CheckRecord then
 * judges that record as it would be stored. The table is filled while the rules are built, and the
 * checks only read it.
 */
#include "server/Rules.h"

#include <fstream>
#include <iterator>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/text/Utf8.h"

namespace server {
namespace {
using nlohmann::json;

// These fields are optional except userID, which CheckRecord demands separately. Names are matched
// with case, so "userid" is an unknown field.
const std::set<std::string> kTextFields = {"userID", "userName", "userCountry", "userPlatform",
                                           "date"};

// Accepts only numbers written as integers: 5 passes, while 5.0 and "5" are refused. `out` is left
// untouched on refusal.
bool ReadInteger(const json& value, int64_t& out) {
    if (!value.is_number_integer()) return false;
    out = value.get<int64_t>();
    return true;
}
}  // namespace

Rules Rules::Defaults() {
    Rules rules;
    rules._boards["LB_TopScores"] = Board{};
    return rules;
}

// The numbers come from a fresh Board, but the board name and the two access words are spelled out
// here. They must be changed together with Defaults() and Board's flags, or the written file will
// say something other than the built-in rules.
std::string Rules::DefaultText() {
    const Board board;
    const json document = {{"boards",
                            {{"LB_TopScores",
                              {{"read", "signedIn"},
                               {"write", "ownRecord"},
                               {"minScore", board.minScore},
                               {"maxScore", board.maxScore},
                               {"maxTextLength", board.maxTextLength}}}}}};
    return document.dump(2) + "\n";
}

// Strict on purpose of the format: one bad entry rejects the whole text, so a misspelt key is
// reported instead of being ignored. Keys left out keep Board's defaults, and an empty "boards"
// object is valid and opens nothing.
std::optional<Rules> Rules::Parse(const std::string& text, std::string& problem) {
    const json document = json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        problem = "it is not a JSON object";
        return std::nullopt;
    }
    // The order matters: contains() must come before the [] lookup, because reading a missing key
    // of a const JSON object is undefined.
    if (document.size() != 1 || !document.contains("boards") || !document["boards"].is_object()) {
        problem = "it must hold exactly one key, \"boards\", an object";
        return std::nullopt;
    }
    Rules rules;
    for (const auto& [name, entry] : document["boards"].items()) {
        if (!DbPath::IsValidKey(name) || !entry.is_object()) {
            problem = "the board \"" + name + "\" is not a valid key with an object";
            return std::nullopt;
        }
        Board board;
        for (const auto& [key, value] : entry.items()) {
            bool good = true;
            int64_t number = 0;
            if (key == "read") {
                // Comparing JSON with a string is simply false for another type, so a number or
                // null here ends as a bad value without an exception.
                good = value == "signedIn" || value == "nobody";
                board.signedInRead = value == "signedIn";
            } else if (key == "write") {
                good = value == "ownRecord" || value == "nobody";
                board.ownRecordWrite = value == "ownRecord";
            } else if (key == "minScore") {
                good = ReadInteger(value, board.minScore);
            } else if (key == "maxScore") {
                good = ReadInteger(value, board.maxScore);
            } else if (key == "maxTextLength") {
                // Read into a signed number first so that zero and negatives can be refused; 1 to
                // 4096 pass. The conversion below also runs for a bad value, but that board is
                // then dropped.
                good = ReadInteger(value, number) && number > 0 && number <= 4096;
                board.maxTextLength = static_cast<size_t>(number);
            } else {
                good = false;
            }
            if (!good) {
                problem = "the board \"" + name + "\" has a bad \"" + key + "\"";
                return std::nullopt;
            }
        }
        // Checked after the loop because the keys may come in either order and one may be missing.
        // A lone maxScore of -1 fails here against the default minScore of 0.
        if (board.minScore > board.maxScore) {
            problem = "the board \"" + name + "\" has minScore above maxScore";
            return std::nullopt;
        }
        rules._boards[name] = board;
    }
    return rules;
}

Rules Rules::Load(const std::filesystem::path& file,
                  const std::function<void(const std::string&)>& log) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        std::ofstream out(file);
        out << DefaultText();
        out.flush();
        // The stream keeps any failure from opening, writing or flushing, so this one test covers
        // all three. The defaults are returned in either case.
        if (!out) log("cannot write the default rules to " + file.string() + "; they apply anyway");
        return Defaults();
    }
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string problem;
    if (!in.bad()) {
        // A file that cannot be opened gives empty text, which Parse refuses as not being JSON, so
        // it also ends at the defaults below.
        if (auto rules = Parse(text, problem)) return *rules;
    } else {
        problem = "it cannot be read";
    }
    log("the rules file " + file.string() + " is damaged (" + problem +
        "); the default rules apply until it is mended");
    return Defaults();
}

// Only the first segment counts, so everything below a board shares its setting. The root belongs
// to no board and would show them all, so it is refused.
bool Rules::MayRead(const DbPath& path) const {
    if (path.IsRoot()) return false;
    const auto board = _boards.find(path.Segments().front());
    return board != _boards.end() && board->second.signedInRead;
}

// A path of one segment would replace a whole board, so at least two are needed and the second
// must be the writer's id. Deeper paths are cut back to the record: user u1 writing
// LB_TopScores/u1/score gets LB_TopScores/u1, so that the record can be checked as a whole.
std::optional<DbPath> Rules::WritableRecord(const std::string& userId, const DbPath& path) const {
    if (path.Depth() < 2 || userId.empty() || path.Segments()[1] != userId) return std::nullopt;
    const auto board = _boards.find(path.Segments().front());
    if (board == _boards.end() || !board->second.ownRecordWrite) return std::nullopt;
    return DbPath({path.Segments()[0], path.Segments()[1]});
}

// `record` must not be the root, since its first segment is read; a result of WritableRecord
// fulfils this. Null means a deletion and needs no further check.
std::string Rules::CheckRecord(const std::string& userId, const DbPath& record,
                               const json& value) const {
    if (value.is_null()) return "";
    const auto found = _boards.find(record.Segments().front());
    if (found == _boards.end()) return "no such board";
    const Board& board = found->second;
    if (!value.is_object()) return "a board record is an object";
    for (const auto& [key, field] : value.items()) {
        if (kTextFields.count(key)) {
            if (!field.is_string()) return "\"" + key + "\" is not text";
            if (platform::text::Length(field.get<std::string>()) > board.maxTextLength)
                return "\"" + key + "\" is longer than " + std::to_string(board.maxTextLength);
        } else if (key == "score" || key == "Ranking") {
            int64_t number = 0;
            if (!ReadInteger(field, number)) return "\"" + key + "\" is not an integer";
            // Both ends are allowed: with the default board 10000000 passes and 10000001 is
            // refused.
            if (key == "score" && (number < board.minScore || number > board.maxScore))
                return "the score is out of range";
            if (key == "Ranking" && (number < 0 || number > INT32_MAX))
                return "the ranking is out of range";
        } else {
            return "a board record has no field \"" + key + "\"";
        }
    }
    // The loop above only judges fields that are present, so the two required ones are tested
    // here. Matching userID to the writer stops a player from storing a record under another's id.
    if (!value.contains("userID") || value["userID"] != userId)
        return "the record's userID is not the writer's";
    if (!value.contains("score")) return "the record has no score";
    return "";
}

}  // namespace server
