#pragma once
// Sums of counters that stop at the ends of their type instead of wrapping: a player with
// nearly the most coins an int holds who earns more keeps the most, never a negative amount.
#include <limits>
#include <type_traits>

namespace platform {

template <typename T>
constexpr T SaturatingAdd(T a, T b) {
    static_assert(std::is_integral_v<T> && std::is_signed_v<T>);
    T sum{};
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

}  // namespace platform
