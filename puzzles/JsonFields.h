#pragma once
// Lenient field reads for records that come from files and the store: a missing key or a value of
// the wrong type reads as the empty value instead of failing the whole record.
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace WordPuzzles {

inline std::string ReadString(const nlohmann::ordered_json& j, std::string_view key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

inline int32_t ReadInt(const nlohmann::ordered_json& j, std::string_view key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return 0;
    // An unsigned value above the signed range would wrap into it when read as signed.
    if (it->is_number_unsigned())
        return it->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                   ? 0
                   : static_cast<int32_t>(it->get<uint64_t>());
    const auto v = it->get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        return 0;
    return static_cast<int32_t>(v);
}

// Compact JSON text; invalid UTF-8 in a string is replaced rather than thrown.
inline std::string Dump(const nlohmann::ordered_json& j) {
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace WordPuzzles
