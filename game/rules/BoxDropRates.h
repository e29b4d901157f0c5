// BoxDropRates: the weights, in percent, with which each kind of box gives each kind of
// item (BoxItemType 0 to 11), drawn with DataManager::RandomId. A table that sums to
// less than 100 leaves the rest to item 0, which RandomId returns when no weight is
// reached — so the super box's magnet comes out more often than its own weight says;
// EffectiveRate gives the chance an item really has.
//
// What must stay true: these are the tables the boxes draw from and the drop-rate
// dialog shows; one list, in BoxItemType order.
#pragma once

#include <array>
#include <vector>

namespace game {

struct BoxDropRates {
    static constexpr int ITEM_KINDS = 12;
    using Weights = std::array<int, ITEM_KINDS>;

    // clang-format off
    static constexpr Weights normalDropRate = {10, 10, 10, 10, 5, 5, 25, 10, 0, 5, 5, 5};
    static constexpr Weights superDropRate  = { 5,  5,  5,  5, 5, 5, 20,  5, 5, 10, 10, 10};
    static constexpr Weights megaDropRate   = { 0,  0,  0,  0, 0, 0, 35, 20, 0, 15, 15, 15};
    // clang-format on

    /// The table of box kind `type` (0 normal, 1 super, 2 mega; anything else normal).
    static const Weights& ForBox(int type) {
        return type == 1 ? superDropRate : (type == 2 ? megaDropRate : normalDropRate);
    }
    /// The same as a list, the form RandomId takes.
    static std::vector<int> List(int type) {
        const Weights& w = ForBox(type);
        return {w.begin(), w.end()};
    }
    /// The percent chance of item `item` from box kind `type`, the unclaimed rest included.
    static int EffectiveRate(int type, int item) {
        const Weights& w = ForBox(type);
        if (item < 0 || item >= ITEM_KINDS) return 0;
        int sum = 0;
        for (int v : w) sum += v;
        return w[static_cast<size_t>(item)] + (item == 0 && sum < 100 ? 100 - sum : 0);
    }
};

}  // namespace game
