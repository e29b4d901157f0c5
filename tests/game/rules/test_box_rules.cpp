// Boxes, the star chest and the shop: the weighted draws against their tables, what each
// item and prize credits, and every payment refused on shortage with nothing changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <set>
#include <vector>

#include "RulesTestSupport.h"
#include "engine/core/Random.h"
#include "game/rules/BoxDropRates.h"
#include "game/rules/BoxRules.h"

namespace {

using game::BoxItemInfo;
using game::BoxItemType;
using game::BoxRules;
using game::PrizeId;

class BoxRulesTest : public rules_test::RulesTest {};

// Many seeded draws of each box against its table: every kind's count lies within five
// standard deviations of the table's share (the unclaimed rest of the super table going
// to the magnet), and a kind of weight 0 never comes out.
TEST_F(BoxRulesTest, DrawsFollowEachTableWithinAStatisticalBound) {
    constexpr int DRAWS = 40000;
    for (int type : {BoxRules::NORMAL, BoxRules::SUPER, BoxRules::MEGA}) {
        engine::Random::InitState(777 + static_cast<uint64_t>(type));
        std::array<int, game::BoxDropRates::ITEM_KINDS> counts{};
        for (int i = 0; i < DRAWS; ++i) {
            const int kind = static_cast<int>(BoxRules::RandomBoxItem(type).BoxItemType);
            ASSERT_GE(kind, 0);
            ASSERT_LT(kind, game::BoxDropRates::ITEM_KINDS);
            ++counts[static_cast<size_t>(kind)];
        }
        for (int kind = 0; kind < game::BoxDropRates::ITEM_KINDS; ++kind) {
            const double p = game::BoxDropRates::EffectiveRate(type, kind) / 100.0;
            const int got = counts[static_cast<size_t>(kind)];
            if (p == 0.0) {
                EXPECT_EQ(got, 0) << "box " << type << " kind " << kind;
                continue;
            }
            const double mean = DRAWS * p, sigma = std::sqrt(DRAWS * p * (1 - p));
            EXPECT_NEAR(got, mean, 5 * sigma) << "box " << type << " kind " << kind;
        }
    }
    // The super table sums to 90: the magnet's own 5 plus the 10 unclaimed.
    EXPECT_EQ(game::BoxDropRates::EffectiveRate(BoxRules::SUPER, 0), 15);
}

struct AmountCase {
    int type;
    BoxItemType kind;
    int minAmount, maxAmount, step;  // allowed amounts: min, min + step, ..., max
    int highFrom;                    // IsHigh exactly when Amount >= highFrom (0: never; -1: always)
};

// Each box kind's amounts for each item kind stay on their grid, reach both ends, and
// carry the highlight exactly at the high rolls.
TEST_F(BoxRulesTest, AmountsAndHighlightsFollowEachBoxKind) {
    const std::vector<AmountCase> cases = {
        {BoxRules::NORMAL, BoxItemType::BONUS_GEM, 10, 50, 10, 40},
        {BoxRules::NORMAL, BoxItemType::BONUS_COIN, 1000, 10000, 1000, 8000},
        {BoxRules::NORMAL, BoxItemType::HP, 1, 1, 1, 0},
        {BoxRules::NORMAL, BoxItemType::SHIP_PIECES, 1, 1, 1, 0},
        {BoxRules::SUPER, BoxItemType::BONUS_GEM, 50, 300, 10, 250},
        {BoxRules::SUPER, BoxItemType::BONUS_COIN, 10000, 100000, 1000, 80000},
        {BoxRules::SUPER, BoxItemType::POWER_UP, 3, 3, 1, 0},
        {BoxRules::SUPER, BoxItemType::SHIELD, 2, 4, 1, 4},
        {BoxRules::SUPER, BoxItemType::POWERCORE_PIECES, 2, 4, 1, 4},
        {BoxRules::SUPER, BoxItemType::KEY, 1, 1, 1, -1},
        {BoxRules::MEGA, BoxItemType::BONUS_GEM, 50, 300, 10, 250},
        {BoxRules::MEGA, BoxItemType::BONUS_COIN, 100000, 400000, 1000, 300000},
        {BoxRules::MEGA, BoxItemType::TINYSHIP_PIECES, 20, 20, 1, 0},
    };
    for (const AmountCase& c : cases) {
        engine::Random::InitState(99);
        std::set<int> seen;
        for (int i = 0; i < 60000; ++i) {
            const BoxItemInfo info = BoxRules::RandomBoxItem(c.type);
            if (info.BoxItemType != c.kind) continue;
            seen.insert(info.Amount);
            ASSERT_GE(info.Amount, c.minAmount) << "box " << c.type << " kind " << static_cast<int>(c.kind);
            ASSERT_LE(info.Amount, c.maxAmount) << "box " << c.type << " kind " << static_cast<int>(c.kind);
            ASSERT_EQ((info.Amount - c.minAmount) % c.step, 0) << info.Amount;
            const bool high = c.highFrom < 0 || (c.highFrom > 0 && info.Amount >= c.highFrom);
            ASSERT_EQ(info.IsHigh, high) << "box " << c.type << " amount " << info.Amount;
        }
        EXPECT_TRUE(seen.count(c.minAmount) && seen.count(c.maxAmount))
            << "box " << c.type << " kind " << static_cast<int>(c.kind) << " never reached an end";
    }
}

TEST_F(BoxRulesTest, PiecesNameAnExistingPart) {
    engine::Random::InitState(5);
    std::set<int> ships, cores;
    for (int i = 0; i < 20000; ++i) {
        const BoxItemInfo info = BoxRules::RandomBoxItem(BoxRules::MEGA);
        if (info.BoxItemType == BoxItemType::SHIP_PIECES || info.BoxItemType == BoxItemType::TINYSHIP_PIECES)
            ships.insert(info.Id);
        if (info.BoxItemType == BoxItemType::POWERCORE_PIECES) cores.insert(info.Id);
    }
    EXPECT_EQ(ships, (std::set<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(cores, (std::set<int>{0, 1, 2, 3}));
}

TEST_F(BoxRulesTest, ASeededOpeningReplaysExactly) {
    auto open = [&] {
        engine::Random::InitState(4242);
        profile().NumSuperBox = 1;
        std::vector<std::array<int, 4>> out;
        for (const BoxItemInfo& i : BoxRules::OpenBox(BoxRules::SUPER))
            out.push_back({static_cast<int>(i.BoxItemType), i.Amount, i.Id, i.IsHigh ? 1 : 0});
        return out;
    };
    const auto first = open();
    EXPECT_EQ(first.size(), 5u);
    EXPECT_EQ(open(), first);
}

// Each item kind lands on its own count and nowhere else.
TEST_F(BoxRulesTest, EachItemCreditsItsOwnCount) {
    struct Case {
        BoxItemType kind;
        int id;
        std::function<int(const game::Profile&)> read;
    };
    const std::vector<Case> cases = {
        {BoxItemType::BOOSMAGNET, 0, [](const game::Profile& p) { return p.NumBoosters[0]; }},
        {BoxItemType::CLEAR_ENEMYTER, 0, [](const game::Profile& p) { return p.NumBoosters[5]; }},
        {BoxItemType::BONUS_COIN, 0, [](const game::Profile& p) { return p.Coin; }},
        {BoxItemType::BONUS_GEM, 0, [](const game::Profile& p) { return p.Gem; }},
        {BoxItemType::KEY, 0, [](const game::Profile& p) { return p.NumKey; }},
        {BoxItemType::SHIP_PIECES, 5, [](const game::Profile& p) { return p.GetShipInfo(5)->Piece; }},
        {BoxItemType::TINYSHIP_PIECES, 2, [](const game::Profile& p) { return p.GetTinyInfo(2)->Piece; }},
        {BoxItemType::POWERCORE_PIECES, 3, [](const game::Profile& p) { return p.GetPowerCoreInfo(3)->Piece; }},
    };
    for (const Case& c : cases) {
        game::Profile p;
        game::Profile expected = p;
        BoxItemInfo info;
        info.BoxItemType = c.kind;
        info.Amount = 7;
        info.Id = c.id;
        const int before = c.read(p);
        BoxRules::ClaimItem(p, info);
        EXPECT_EQ(c.read(p), before + 7) << static_cast<int>(c.kind);
        // Undo the one expected change: nothing else may have moved.
        game::Profile undone = p;
        BoxItemInfo back = info;
        back.Amount = -7;
        BoxRules::ClaimItem(undone, back);
        EXPECT_EQ(undone, expected) << static_cast<int>(c.kind);
    }
    // A piece of a part that does not exist is not credited anywhere.
    game::Profile p, before;
    BoxItemInfo bad;
    bad.BoxItemType = BoxItemType::POWERCORE_PIECES;
    bad.Id = 9;
    bad.Amount = 3;
    BoxRules::ClaimItem(p, bad);
    EXPECT_EQ(p, before);
}

// Every way of paying, short by one: refused, and the whole record as it was.
TEST_F(BoxRulesTest, EveryPaymentOnShortageChangesNothing) {
    struct Case {
        const char* what;
        std::function<void(game::DataGame&)> arrange;
        std::function<bool(game::DataGame&)> pay;
    };
    const std::vector<Case> cases = {
        {"normal box for coins", [](game::DataGame& d) { d.PlayerProfile.Coin = 9999; },
         [](game::DataGame&) { return !BoxRules::OpenBox(BoxRules::NORMAL).empty(); }},
        {"super box for gems", [](game::DataGame& d) { d.PlayerProfile.Gem = 199; },
         [](game::DataGame&) { return !BoxRules::OpenBox(BoxRules::SUPER).empty(); }},
        {"mega box for keys", [](game::DataGame& d) { d.PlayerProfile.NumKey = 19; },
         [](game::DataGame&) { return !BoxRules::OpenBox(BoxRules::MEGA).empty(); }},
        {"coin pack 1", [](game::DataGame& d) { d.PlayerProfile.Gem = 99; },
         [](game::DataGame&) { return BoxRules::BuyCoinPack(0); }},
        {"coin pack 3", [](game::DataGame& d) { d.PlayerProfile.Gem = 4999; },
         [](game::DataGame&) { return BoxRules::BuyCoinPack(2); }},
        {"offer",
         [](game::DataGame& d) {
             d.OfferInfos = std::vector<game::OfferInfo>(1);
             (*d.OfferInfos)[0].OfferType = game::OfferType::KEY;
             (*d.OfferInfos)[0].Value = 3;
             (*d.OfferInfos)[0].Price = 180;
             d.PlayerProfile.Gem = 179;
         },
         [](game::DataGame& d) { return BoxRules::BuyOffer(d, 0); }},
        {"energy refill",
         [](game::DataGame& d) {
             d.PlayerProfile.Gem = 29;
             d.PlayerProfile.Energy = 0;
         },
         [](game::DataGame&) { return BoxRules::BuyEnergy(); }},
    };
    for (const Case& c : cases) {
        record = game::DataGame{};
        c.arrange(record);
        const game::DataGame before = record;
        EXPECT_FALSE(c.pay(record)) << c.what;
        EXPECT_EQ(record, before) << c.what;
    }
}

TEST_F(BoxRulesTest, ABoxIsTakenOnceThenItsItemsGranted) {
    BoxRules::Payment how{};
    // 39 keys open one mega box and leave 19: no second one.
    profile().NumKey = 39;
    const int coins = profile().Coin;
    auto items = BoxRules::OpenBox(BoxRules::MEGA, &how);
    EXPECT_EQ(how, BoxRules::Payment::OWNED);
    EXPECT_EQ(items.size(), 5u);
    EXPECT_EQ(profile().NumKey, 19);
    EXPECT_EQ(BoxRules::GetNumBox(profile(), BoxRules::MEGA), 0);
    int64_t coinItems = 0;
    for (const auto& i : items)
        if (i.BoxItemType == BoxItemType::BONUS_COIN) coinItems += i.Amount;
    EXPECT_EQ(profile().Coin, coins + coinItems);
    EXPECT_TRUE(BoxRules::OpenBox(BoxRules::MEGA, &how).empty());
    EXPECT_EQ(how, BoxRules::Payment::NO_KEYS);

    // The last owned normal box, then one for exactly its price.
    profile().NumNormalBox = 1;
    profile().Coin = 10000;
    EXPECT_EQ(BoxRules::OpenBox(BoxRules::NORMAL, &how).size(), 3u);
    EXPECT_EQ(how, BoxRules::Payment::OWNED);
    EXPECT_EQ(profile().NumNormalBox, 0);
    const int afterItems = profile().Coin;
    EXPECT_GE(afterItems, 10000);
    record.PlayerProfile.Coin = 10000;
    EXPECT_EQ(BoxRules::OpenBox(BoxRules::NORMAL, &how).size(), 3u);
    EXPECT_EQ(how, BoxRules::Payment::PAID);
    EXPECT_EQ(profile().NumNormalBox, 0);
}

TEST_F(BoxRulesTest, TheStarChestOpensAtItsRequirementAndOnlyThen) {
    const int need = dm().StarChestRequire();
    record.StarColect = need - 1;
    EXPECT_FALSE(BoxRules::TakeStarChest(record));
    EXPECT_EQ(record.StarColect, need - 1);
    record.StarColect = need;
    EXPECT_TRUE(BoxRules::TakeStarChest(record));
    EXPECT_EQ(record.StarColect, 0);
}

TEST_F(BoxRulesTest, ChestPrizesAreDistinctAndLowEnergyAlwaysGetsEnergy) {
    for (int seed = 0; seed < 400; ++seed) {
        engine::Random::InitState(static_cast<uint64_t>(seed));
        const auto low = BoxRules::DrawChestPrizes(5);
        EXPECT_EQ(std::set<PrizeId>(low.begin(), low.end()).size(), 3u) << seed;
        EXPECT_NE(std::find(low.begin(), low.end(), PrizeId::ENERGY), low.end()) << seed;
        // With energy 6 the draw is the plain one, untouched.
        engine::Random::InitState(static_cast<uint64_t>(seed));
        const auto plain = game::DataManager::RandomNumbers(3, 13);
        engine::Random::InitState(static_cast<uint64_t>(seed));
        const auto six = BoxRules::DrawChestPrizes(6);
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(static_cast<int>(six[i]), plain[i]) << seed;
    }
}

TEST_F(BoxRulesTest, PrizesCreditTheirCounts) {
    game::Profile p;
    p.Coin = p.Gem = p.Energy = 0;
    BoxRules::ClaimPrize(p, PrizeId::SHIELD, 1);
    BoxRules::ClaimPrize(p, PrizeId::BONUS_COIN3, 4000);
    BoxRules::ClaimPrize(p, PrizeId::BONUS_GEM2, 12);
    BoxRules::ClaimPrize(p, PrizeId::ENERGY, 7);
    EXPECT_EQ(p.NumBoosters[4], 1);
    EXPECT_EQ(p.Coin, 4000);
    EXPECT_EQ(p.Gem, 12);
    EXPECT_EQ(p.Energy, 7);
}

TEST_F(BoxRulesTest, TheFreeGiftIsGrantedOncePerDay) {
    struct Case {
        int id;
        BoxRules::Gift gift;
        std::function<int(const game::Profile&)> read;
    };
    const std::vector<Case> cases = {
        {0, BoxRules::Gift::COINS, [](const game::Profile& p) { return p.Coin; }},
        {1, BoxRules::Gift::GEMS, [](const game::Profile& p) { return p.Gem; }},
        {2, BoxRules::Gift::ENERGY, [](const game::Profile& p) { return p.Energy; }},
        {3, BoxRules::Gift::NORMAL_BOXES, [](const game::Profile& p) { return p.NumNormalBox; }},
    };
    for (const Case& c : cases) {
        record = game::DataGame{};
        record.DailyGiftId = c.id;
        record.DailyGiftValue = 6;
        const int before = c.read(profile());
        EXPECT_EQ(BoxRules::ClaimFreeGift(record), c.gift);
        EXPECT_EQ(BoxRules::ClaimFreeGift(record), BoxRules::Gift::NONE);
        EXPECT_EQ(c.read(profile()), before + 6) << c.id;
        EXPECT_TRUE(record.IsClaimedGiftDaily);
    }
}

TEST_F(BoxRulesTest, AnOfferIsBoughtOnceAndGivesWhatItSays) {
    struct Case {
        game::OfferType type;
        int id;
        std::function<int(const game::Profile&)> read;
    };
    const std::vector<Case> cases = {
        {game::OfferType::SUPER_BOX, 0, [](const game::Profile& p) { return p.NumSuperBox; }},
        {game::OfferType::KEY, 0, [](const game::Profile& p) { return p.NumKey; }},
        {game::OfferType::SHIP_PIECES, 4, [](const game::Profile& p) { return p.GetShipInfo(4)->Piece; }},
        {game::OfferType::TINY_PIECES, 1, [](const game::Profile& p) { return p.GetTinyInfo(1)->Piece; }},
        {game::OfferType::CORE_PIECES, 2, [](const game::Profile& p) { return p.GetPowerCoreInfo(2)->Piece; }},
    };
    for (const Case& c : cases) {
        record = game::DataGame{};
        record.OfferInfos = std::vector<game::OfferInfo>(3);
        game::OfferInfo& o = (*record.OfferInfos)[1];
        o.OfferType = c.type;
        o.Id = c.id;
        o.Value = 3;
        o.Price = 150;
        profile().Gem = 400;
        const int before = c.read(profile());
        EXPECT_TRUE(BoxRules::BuyOffer(record, 1));
        EXPECT_FALSE(BoxRules::BuyOffer(record, 1)) << "a bought offer ignores a second press";
        EXPECT_EQ(profile().Gem, 250);
        EXPECT_EQ(c.read(profile()), before + 3);
        EXPECT_TRUE(o.IsPurchased);
    }
    // An offer naming a part that does not exist is refused before any gem is taken.
    record = game::DataGame{};
    record.OfferInfos = std::vector<game::OfferInfo>(1);
    (*record.OfferInfos)[0] = {game::OfferType::CORE_PIECES, 3, 9, 150, false};
    profile().Gem = 400;
    const game::DataGame before = record;
    EXPECT_FALSE(BoxRules::BuyOffer(record, 0));
    EXPECT_EQ(record, before);
    EXPECT_FALSE(BoxRules::BuyOffer(record, 5));
}

TEST_F(BoxRulesTest, CoinPacksAndTheEnergyRefillPayThenGive) {
    profile().Gem = 6100;
    profile().Coin = 0;
    EXPECT_TRUE(BoxRules::BuyCoinPack(0));
    EXPECT_TRUE(BoxRules::BuyCoinPack(1));
    EXPECT_TRUE(BoxRules::BuyCoinPack(2));
    EXPECT_EQ(profile().Gem, 0);
    EXPECT_EQ(profile().Coin, 575000);
    EXPECT_FALSE(BoxRules::BuyCoinPack(3));

    profile().Gem = 30;
    profile().Energy = 0;
    EXPECT_TRUE(BoxRules::BuyEnergy());
    EXPECT_EQ(profile().Gem, 0);
    EXPECT_EQ(profile().Energy, dm().MaxEnergy());
}

}  // namespace
