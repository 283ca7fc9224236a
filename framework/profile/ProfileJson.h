#pragma once
// Lenient reads of profile values: the file may have been written by an older build or edited
// by hand, so a value of the wrong type reads as the empty value instead of failing the record.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace ZYR::ProfileJson {

// Integers outside the int range are clamped to it; numbers with a fraction are truncated.
inline int ToInt(const nlohmann::ordered_json& v) {
    constexpr auto lo = std::numeric_limits<int32_t>::min();
    constexpr auto hi = std::numeric_limits<int32_t>::max();
    if (v.is_number_unsigned()) {
        const auto u = v.get<uint64_t>();
        return u > static_cast<uint64_t>(hi) ? hi : static_cast<int>(u);
    }
    if (v.is_number_integer()) {
        const auto i = v.get<int64_t>();
        return i < lo ? lo : i > hi ? hi : static_cast<int>(i);
    }
    if (v.is_number_float()) {
        const double d = std::trunc(v.get<double>());
        if (!(d >= lo)) return lo;
        if (d > hi) return hi;
        return static_cast<int>(d);
    }
    return 0;
}

// True for a number that ToInt has to clamp: the file holds more than an int can.
inline bool OutOfIntRange(const nlohmann::ordered_json& v) {
    if (!v.is_number()) return false;
    const double d = v.is_number_float() ? std::trunc(v.get<double>()) : 0.0;
    if (v.is_number_unsigned()) return v.get<uint64_t>() > std::numeric_limits<int32_t>::max();
    if (v.is_number_integer()) {
        const auto i = v.get<int64_t>();
        return i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max();
    }
    return !(d >= std::numeric_limits<int32_t>::min() && d <= std::numeric_limits<int32_t>::max());
}

inline double ToDouble(const nlohmann::ordered_json& v) {
    return v.is_number() ? v.get<double>() : 0.0;
}

inline std::string ToString(const nlohmann::ordered_json& v) {
    return v.is_string() ? v.get<std::string>() : std::string();
}

inline const nlohmann::ordered_json* Field(const nlohmann::ordered_json& object,
                                           std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

inline int ReadInt(const nlohmann::ordered_json& object, std::string_view key) {
    const auto* v = Field(object, key);
    return v ? ToInt(*v) : 0;
}

inline double ReadDouble(const nlohmann::ordered_json& object, std::string_view key) {
    const auto* v = Field(object, key);
    return v ? ToDouble(*v) : 0.0;
}

inline std::string ReadString(const nlohmann::ordered_json& object, std::string_view key) {
    const auto* v = Field(object, key);
    return v ? ToString(*v) : std::string();
}

// Compact text; invalid UTF-8 in a string is replaced rather than thrown, so a save never fails
// over one bad byte in a name.
inline std::string Dump(const nlohmann::ordered_json& j) {
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace ZYR::ProfileJson
