// Currency: the one way to add to a count the record keeps — coins, gems, keys, energy,
// boxes, pieces, boosters, VIP points, stars. The sum saturates: it never goes above the
// largest stored whole number nor below zero, so no reward, however large, and no count,
// however close to the top, wraps into a negative number that would then be saved.
//
// What must stay true: Add never overflows, for any count and any amount.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace game {

struct Currency {
    /// The largest count the record can hold.
    static constexpr int32_t MAX = std::numeric_limits<int32_t>::max();

    /// Adds `amount` (negative to take away) to `count`, saturating at 0 and MAX; returns
    /// what was actually added.
    static int64_t Add(int32_t& count, int64_t amount) {
        const int64_t before = count;
        // Clamp the amount first, so the sum itself cannot overflow 64 bits.
        const int64_t step = std::clamp<int64_t>(amount, -int64_t{MAX} - 1, int64_t{MAX});
        count = static_cast<int32_t>(std::clamp<int64_t>(before + step, 0, MAX));
        return count - before;
    }
    /// A non-negative amount of a fractional total (match coins), as a whole count.
    static int64_t Whole(double amount) {
        if (!(amount > 0)) return 0;  // negatives and NaN
        return amount >= static_cast<double>(MAX) ? int64_t{MAX} : static_cast<int64_t>(amount);
    }
};

}  // namespace game
