#include "server/RateLimiter.h"

namespace server {

bool RateLimiter::Allow(const std::string& address, int64_t now) {
    if (_perMinute == 0) return true;
    std::lock_guard lock(_mutex);
    // Addresses that went quiet are forgotten, so the map stays as small as the recent traffic.
    for (auto it = _events.begin(); it != _events.end();) {
        while (!it->second.empty() && it->second.front() <= now - 60)
            it->second.pop_front();
        it = it->second.empty() ? _events.erase(it) : std::next(it);
    }
    auto& events = _events[address];
    if (events.size() >= _perMinute) return false;
    events.push_back(now);
    return true;
}

}  // namespace server
