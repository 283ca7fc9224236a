#pragma once
// At most N events per client address in any 60 seconds (a sliding window of event times).
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>

namespace server {

class RateLimiter {
public:
    explicit RateLimiter(size_t perMinute) : _perMinute(perMinute) {}
    // Counts the event and says whether it is within the limit (0 means no limit).
    bool Allow(const std::string& address, int64_t now);

private:
    size_t _perMinute;
    std::mutex _mutex;
    std::map<std::string, std::deque<int64_t>> _events;
};

}  // namespace server
