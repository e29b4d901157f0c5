#include "server/RateLimiter.h"

#include <algorithm>

namespace server {

bool RateLimiter::Allow(const std::string& address, Clock::time_point now) {
    std::lock_guard lock(_mutex);
    if (_buckets.size() > MAX_ADDRESSES) {
        for (auto it = _buckets.begin(); it != _buckets.end();) {
            const double seconds = std::chrono::duration<double>(now - it->second.last).count();
            it = it->second.tokens + seconds * _perSecond >= _burst ? _buckets.erase(it) : std::next(it);
        }
    }
    auto [it, fresh] = _buckets.try_emplace(address, Bucket{_burst, now});
    Bucket& b = it->second;
    if (!fresh) {
        const double seconds = std::max(0.0, std::chrono::duration<double>(now - b.last).count());
        b.tokens = std::min(_burst, b.tokens + seconds * _perSecond);
        b.last = now;
    }
    if (b.tokens < 1.0) return false;
    b.tokens -= 1.0;
    return true;
}

}  // namespace server
