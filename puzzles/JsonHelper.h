#pragma once
// Arrays of records travel as the wrapper object {"Items":[...]}, both in the puzzle files and
// in everything the game keeps in the preference store as a list of records.
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/JsonLimits.h"
#include "puzzles/JsonFields.h"
#include "puzzles/PuzzleArrayReader.h"
#include "puzzles/PuzzleArrayWriter.h"

namespace WordPuzzles {

class JsonHelper {
public:
    template <typename T>
    static std::string ToJson(const std::vector<T>& items) {
        if constexpr (std::is_same_v<T, PuzzleElement>) return WritePuzzleArray(items);
        nlohmann::ordered_json wrapper;
        wrapper["Items"] = nlohmann::ordered_json::array();
        for (const T& item : items)
            wrapper["Items"].push_back(item);
        return Dump(wrapper);
    }

    // The "Items" array of a wrapper object; nullopt when the text is not a wrapper (not JSON, not
    // an object, or "Items" not an array) or is over the limits for outside JSON (nested too
    // deep, too large). `error` then says why.
    template <typename T>
    static std::optional<std::vector<T>> FromJson(std::string_view json,
                                                  std::string* error = nullptr) {
        // Before any document is built: a text nested a hundred thousand levels deep would
        // overflow the stack when the document is copied or destroyed.
        if (std::string why = platform::json::CheckLimits(json); !why.empty()) {
            if (error) *error = std::move(why);
            return std::nullopt;
        }
        auto parsed = nlohmann::ordered_json::parse(json, nullptr, false);
        if (parsed.is_discarded()) return Fail<T>(error, "not valid JSON");
        if (!parsed.is_object()) return Fail<T>(error, "not a JSON object");
        auto it = parsed.find("Items");
        if (it == parsed.end() || !it->is_array()) return Fail<T>(error, "no \"Items\" array");
        std::vector<T> items;
        items.reserve(it->size());
        for (const auto& element : *it)
            items.push_back(element.template get<T>());
        return items;
    }

private:
    template <typename T>
    static std::optional<std::vector<T>> Fail(std::string* error, const char* why) {
        if (error) *error = why;
        return std::nullopt;
    }
};

}  // namespace WordPuzzles
