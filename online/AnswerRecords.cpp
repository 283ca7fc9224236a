/*
 * Finds the objects in a database answer that carry a given field and returns them as nlohmann
 * values. The strict reading parses with simdjson, walks its tree and copies out the matching
 * objects; when simdjson refuses the text, nlohmann parses it whole and a second walk does the
 * same. If both refuse, the optional comes back empty, and the caller can turn to the reading by
 * hand. No state is kept between calls.
 */
#include "online/AnswerRecords.h"

#include <simdjson.h>

#include "platform/core/Log.h"

using platform::Log;

namespace {

// Copies a simdjson subtree, because its elements and strings point into the parser's buffers and
// die with it. value_unsafe skips the error check, which holds here because each case has already
// matched the type.
nlohmann::json FromSimd(simdjson::dom::element element) {
    using Type = simdjson::dom::element_type;
    switch (element.type()) {
        case Type::OBJECT: {
            nlohmann::json object = nlohmann::json::object();
            const simdjson::dom::object fields = element.get_object().value_unsafe();
            for (auto field : fields)
                object[std::string(field.key)] = FromSimd(field.value);
            return object;
        }
        case Type::ARRAY: {
            nlohmann::json array = nlohmann::json::array();
            const simdjson::dom::array items = element.get_array().value_unsafe();
            for (auto item : items)
                array.push_back(FromSimd(item));
            return array;
        }
        case Type::STRING:
            return std::string(element.get_string().value_unsafe());
        case Type::INT64:
            return element.get_int64().value_unsafe();
        // simdjson reports this type for integers too large for a signed 64-bit value, so they
        // keep their digits instead of passing through a double.
        case Type::UINT64:
            return element.get_uint64().value_unsafe();
        case Type::DOUBLE:
            return element.get_double().value_unsafe();
        case Type::BOOL:
            return element.get_bool().value_unsafe();
        case Type::NULL_VALUE:
            return nullptr;
    }
    return nullptr;
}

// Every object with the anchor field, not looking inside one; in answer order.
void CollectRecords(simdjson::dom::element element, const std::string& anchor,
                    std::vector<nlohmann::json>& records) {
    if (element.is_object()) {
        const simdjson::dom::object object = element.get_object().value_unsafe();
        if (object[anchor].error() == simdjson::SUCCESS) {
            records.push_back(FromSimd(element));
            return;
        }
        for (auto field : object)
            CollectRecords(field.value, anchor, records);
    } else if (element.is_array()) {
        const simdjson::dom::array items = element.get_array().value_unsafe();
        for (auto item : items)
            CollectRecords(item, anchor, records);
    }
}

void CollectRecords(const nlohmann::json& element, const std::string& anchor,
                    std::vector<nlohmann::json>& records) {
    if (element.is_object() && element.contains(anchor)) {
        records.push_back(element);
        return;
    }
    // Iterating a nlohmann object yields its values, so objects and arrays share one loop; a
    // scalar ends the recursion.
    if (element.is_structured())
        for (const auto& item : element)
            CollectRecords(item, anchor, records);
}

}  // namespace

std::optional<std::vector<nlohmann::json>> AnswerRecords::Parsed(const std::string& msg,
                                                                 const std::string& anchor) {
    std::vector<nlohmann::json> records;
    simdjson::dom::parser parser;
    simdjson::dom::element document;
    if (parser.parse(msg).get(document) == simdjson::SUCCESS) {
        CollectRecords(document, anchor, records);
        // An answer without a match, such as null, gives an empty list here, not nullopt: it was
        // JSON and needs no second reading.
        return records;
    }
    // simdjson refuses a few texts that are JSON all the same (a number beyond a double).
    const auto json = nlohmann::json::parse(msg, nullptr, false);
    if (json.is_discarded()) return std::nullopt;
    CollectRecords(json, anchor, records);
    return records;
}

// With the anchor userID, {"a":{"userID":"x"},"b":{"userID":"y" gives, after an empty piece, "a":
// then "userID":"x"},"b": then "userID":"y". The middle piece is cut again at its closing brace.
// Two fragments mention the anchor, and with their braces put back both parse, although the text
// broke off early.
std::vector<nlohmann::json> AnswerRecords::ByHand(const std::string& msg,
                                                  const std::string& anchor) {
    std::vector<nlohmann::json> records;
    size_t start = 0;
    while (start <= msg.size()) {
        size_t next = msg.find('{', start);
        if (next == std::string::npos) next = msg.size();
        const std::string_view piece(msg.data() + start, next - start);
        size_t from = 0;
        while (from <= piece.size()) {
            size_t close = piece.find('}', from);
            if (close == std::string_view::npos) close = piece.size();
            const std::string_view fragment = piece.substr(from, close - from);
            if (fragment.find(anchor) != std::string_view::npos) {
                auto object =
                    nlohmann::json::parse("{" + std::string(fragment) + "}", nullptr, false);
                // A record with a nested object after its anchor ends at the inner brace, as in
                // "userID":"x","in": with no value, so it lands in the warning.
                if (object.is_object())
                    records.push_back(std::move(object));
                else
                    Log::Warning("Failed to parse JSON");
            }
            from = close + 1;
        }
        start = next + 1;
    }
    return records;
}
