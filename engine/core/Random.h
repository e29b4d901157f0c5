// The one random generator of the game: seedable, identical on every platform, so
// that a headless run with the same seed and input replays exactly.
// Integer ranges exclude their upper end; float ranges include both ends, so
// "an integer from a to b" is Random::Range(a, b + 1).
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    /// Reseeds the generator (the run's --seed).
    static void InitState(uint64_t seed);
    /// Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    /// When max < min, the result lies in (max, min].
    static int Range(int minInclusive, int maxExclusive);
    /// Uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    /// Uniform float in [0, 1].
    static float value();
    /// Raw 32 random bits.
    static uint32_t NextUInt();
    /// State, so a test can save and restore the sequence.
    struct State {
        uint64_t s[2];
    };
    static State GetState();
    static void SetState(const State& s);
};

}  // namespace engine
