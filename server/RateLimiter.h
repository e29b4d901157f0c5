// RateLimiter: how many requests one address may make — a bucket of `burst` requests
// that refills at `perSecond`. An address past its bucket is answered 429 until it
// refills. The table of addresses is bounded: idle entries (full buckets) are dropped
// when it grows past MAX_ADDRESSES.
#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr size_t MAX_ADDRESSES = 10000;

    RateLimiter(double perSecond, double burst) : _perSecond(perSecond), _burst(burst) {}
    /// True when `address` may make a request at `now` (and counts it).
    bool Allow(const std::string& address, Clock::time_point now = Clock::now());

private:
    struct Bucket {
        double tokens;
        Clock::time_point last;
    };
    double _perSecond, _burst;
    std::mutex _mutex;
    std::unordered_map<std::string, Bucket> _buckets;
};

}  // namespace server
