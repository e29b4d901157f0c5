#include "engine/core/Random.h"

namespace engine {
namespace {

// xoroshiro128+ seeded through splitmix64: fast, small state, same numbers everywhere.
uint64_t g_s[2] = {0x9E3779B97F4A7C15ull, 0xD1B54A32D192ED03ull};

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

inline uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

uint64_t Next64() {
    uint64_t s0 = g_s[0], s1 = g_s[1];
    uint64_t result = s0 + s1;
    s1 ^= s0;
    g_s[0] = Rotl(s0, 24) ^ s1 ^ (s1 << 16);
    g_s[1] = Rotl(s1, 37);
    return result;
}

}  // namespace

void Random::InitState(uint64_t seed) {
    uint64_t x = seed;
    g_s[0] = SplitMix(x);
    g_s[1] = SplitMix(x);
    if (g_s[0] == 0 && g_s[1] == 0) g_s[1] = 1;
}

uint32_t Random::NextUInt() { return static_cast<uint32_t>(Next64() >> 32); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive == minInclusive) return minInclusive;
    if (maxExclusive < minInclusive) {
        // (max, min]: the same exclusive-upper rule seen from the other end.
        return minInclusive - Range(0, minInclusive - maxExclusive);
    }
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Multiply-shift maps 32 random bits onto the span; the bias for spans far below
    // 2^32 is negligible, and rejection keeps it exact.
    uint64_t threshold = (0x100000000ull - span) % span;
    for (;;) {
        uint64_t m = static_cast<uint64_t>(NextUInt()) * span;
        if ((m & 0xFFFFFFFFull) >= threshold) return static_cast<int>(minInclusive + static_cast<int64_t>(m >> 32));
    }
}

float Random::value() {
    // 24 bits over 2^24 - 1 steps, so both 0 and 1 can come out.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
    float t = value();
    float r = minInclusive + (maxInclusive - minInclusive) * t;
    // Guard against rounding past the ends.
    if (minInclusive <= maxInclusive) {
        if (r < minInclusive) r = minInclusive;
        if (r > maxInclusive) r = maxInclusive;
    }
    return r;
}

Random::State Random::GetState() { return State{{g_s[0], g_s[1]}}; }
void Random::SetState(const State& s) {
    g_s[0] = s.s[0];
    g_s[1] = s.s[1];
}

}  // namespace engine
