#pragma once
// What the crash writer saves in round v, shared with the test that checks it.
#include <cstdint>
#include <string>

namespace crash {

inline constexpr const char* kStoreFile = "preferences.sqlite";
inline constexpr const char* kVersionKey = "crash.version";
inline constexpr const char* kNameKey = "crash.name";
inline constexpr const char* kFloatKey = "crash.float";
inline constexpr const char* kLongKey = "crash.long";
inline constexpr int kCounterKeys = 20;
inline constexpr int kMaxPadding = 40;

inline std::string CounterKey(int k) {
    return "crash.counter" + std::to_string(k);
}
// Quotes, a backslash and letters beyond Latin, so escaping is under test too.
inline std::string Name(int v) {
    return "Zoë \"Ж\" \\ " + std::to_string(v);
}
inline int Padding(int v) {
    return v * 7 % (kMaxPadding + 1);
}
inline float FloatOf(int v) {
    return static_cast<float>(v) * 0.5f;
}
inline int64_t LongOf(int v) {
    return int64_t{v} * 10'000'000'019;
}

}  // namespace crash
