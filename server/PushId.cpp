/*
 * Builds each key under one mutex: it settles the millisecond and twelve base-64 digits first,
 * then spells both through kChars. The digits of the previous key stay in _random, because a
 * repeated or earlier time is answered by adding one to them.
 */
#include "server/PushId.h"

#include <string_view>

#include "server/Crypto.h"

namespace server {
namespace {
constexpr std::string_view kChars =
    "-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";
}

std::string PushId::Next(int64_t nowMs) {
    std::lock_guard lock(_mutex);
    if (nowMs <= _lastMs) {
        // Same (or an earlier) millisecond: count up, keeping the order.
        nowMs = _lastMs;
        // Add with carry from the last digit: a tail of 5, 63 becomes 6, 0.
        int i = 11;
        for (; i >= 0 && _random[static_cast<size_t>(i)] == 63; --i)
            _random[static_cast<size_t>(i)] = 0;
        if (i < 0) {
            ++nowMs;  // all twelve overflowed: borrow the next millisecond
        } else {
            ++_random[static_cast<size_t>(i)];
        }
    } else {
        const std::string bytes = Crypto::RandomBytes(_random.size());
        for (size_t i = 0; i < _random.size(); ++i)
            _random[i] = static_cast<unsigned char>(bytes[i]) & 63;
    }
    _lastMs = nowMs;
    std::string id(20, '-');
    int64_t time = nowMs;
    for (int i = 7; i >= 0; --i) {
        // The last digit comes first: time 65 is 1 * 64 + 1, which gives "------00".
        id[static_cast<size_t>(i)] = kChars[static_cast<size_t>(time % 64)];
        time /= 64;
    }
    for (size_t i = 0; i < _random.size(); ++i)
        id[8 + i] = kChars[static_cast<size_t>(_random[i])];
    return id;
}

}  // namespace server
