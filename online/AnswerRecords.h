#pragma once
// The two readers of the record objects in a database answer, for DatabaseManager (and the
// board benchmark, which weighs one against the other).
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

class AnswerRecords {
public:
    // Every object of a JSON answer that has the anchor field (not looking inside one), in
    // answer order; nothing when the text is not JSON.
    static std::optional<std::vector<nlohmann::json>> Parsed(const std::string& msg,
                                                             const std::string& anchor);
    // The tolerant reading of a text that is not JSON: cut at every brace, and each piece that
    // mentions the anchor tried as an object of its own; one that is not is logged ("Failed to
    // parse JSON") and skipped. A brace inside a string cuts its record wrongly.
    static std::vector<nlohmann::json> ByHand(const std::string& msg, const std::string& anchor);
};
