#pragma once
// Keys for POSTed children, shaped like the hosted service's: 8 characters of the time in
// milliseconds, then 12 random ones, in an alphabet that sorts in ASCII order, so keys sort by
// time. Within one millisecond the random part counts up by one, so they still sort in order.
#include <array>
#include <cstdint>
#include <mutex>
#include <string>

namespace server {

class PushId {
public:
    std::string Next(int64_t nowMs);

private:
    std::mutex _mutex;
    int64_t _lastMs = -1;
    std::array<int, 12> _random{};
};

}  // namespace server
