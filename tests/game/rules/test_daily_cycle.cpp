// The day roll-over on the same day, the next day and a month later, its quest draw,
// and the free gift and shop offers with the key rule (seeded draws).
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>

#include "game/rules/QuestRules.h"
#include "tests/game/rules/RulesTestSupport.h"

using game::OfferInfo;
using game::OfferType;
using game::QuestInfo;
using game::QuestType;

namespace {

// Exercises the daily renewal, the shop and gift offers and the draw helpers of DataManager. The
// day tests pin a date, call InitDaily, move the clock and call it again, then compare the test's
// own record with what a new or an unchanged day should leave. The offer tests repeat a draw
// hundreds of times and hold every result to its bounds. Chance comes from a seeded generator, so
// even the statistical checks give the same outcome on each run.
class DailyCycleTest : public rules_test::RulesTest {
protected:
    // A record as a previous roll-over on `day` left it.
    void RolledOverOn(int y, int mo, int d, int h = 9) {
        PinLocal(y, mo, d, h);
        dm().InitDaily();
        record.IsDailyBonus = false;  // the bonus was shown
        // These values differ from what a renewal writes, so a later check can tell a renewed day
        // from an untouched one.
        record.IsClaimedGiftDaily = true;
        record.ReceiveDailyCombo = {true, true, false};
        record.QuestInfos[1].Status = game::QuestStatus::CLAIMED;
    }
    // The set drops duplicates, so its size equals the number of quests only when no kind was
    // drawn twice.
    std::set<QuestType> Kinds() const {
        std::set<QuestType> kinds;
        for (const QuestInfo& q : record.QuestInfos) kinds.insert(q.QuestType);
        return kinds;
    }
};

TEST_F(DailyCycleTest, FirstStartDrawsADayOfQuestsWatchAdsFirst) {
    // A fresh record holds 0 as its last renewal time, and NextDay must take that as a new day.
    ASSERT_EQ(record.DailyRewardLastTime, 0);
    EXPECT_TRUE(dm().NextDay());
    dm().InitDaily();
    EXPECT_TRUE(record.IsDailyBonus);
    ASSERT_EQ(record.QuestInfos.size(), 5u);
    EXPECT_EQ(record.QuestInfos[0].QuestType, QuestType::WATCH_ADS);
    EXPECT_EQ(Kinds().size(), 5u);  // four distinct other kinds
    for (const QuestInfo& q : record.QuestInfos) {
        EXPECT_EQ(q.Status, 0);
        EXPECT_EQ(q.CurrentValue, 0);
        EXPECT_EQ(q.Value1, 0);
        EXPECT_EQ(q.Value2, 4);
    }
    ASSERT_TRUE(record.OfferInfos.has_value());
    EXPECT_EQ(record.OfferInfos->size(), 3u);
    // Exact equality works because the clock is pinned and does not move between the two readings.
    EXPECT_EQ(record.DailyRewardLastTime, game::RecordTime::NowLocalTicks());
    EXPECT_FALSE(dm().NextDay());
}

// The moment of the second check; the first roll-over is at 9:00 on 5 March 2024 in every case.
struct DayCase {
    const char* name;
    int y, mo, d, h;
    bool newDay;
};
void PrintTo(const DayCase& c, std::ostream* os) { *os << c.name; }

class RollOverTest : public DailyCycleTest, public ::testing::WithParamInterface<DayCase> {};

TEST_P(RollOverTest, ANewLocalDateRenewsTheDaySameDateOnlyStampsTheCheck) {
    RolledOverOn(2024, 3, 5);
    // A full copy, so that the same-day branch can compare the whole record and not just chosen
    // fields.
    const game::DataGame before = record;
    const DayCase& c = GetParam();
    PinLocal(c.y, c.mo, c.d, c.h);
    EXPECT_EQ(dm().NextDay(), c.newDay);
    dm().InitDaily();
    EXPECT_EQ(record.DailyRewardLastTime, LocalTicks(c.y, c.mo, c.d, c.h));
    if (!c.newDay) {
        game::DataGame expected = before;
        // The time stamp is the one permitted change. Once it is copied over, a difference in any
        // other field fails the comparison.
        expected.DailyRewardLastTime = record.DailyRewardLastTime;
        EXPECT_EQ(record, expected);
        return;
    }
    EXPECT_TRUE(record.IsDailyBonus);
    EXPECT_FALSE(record.IsClaimedGiftDaily);
    EXPECT_EQ(record.ReceiveDailyCombo, (std::vector<bool>{false, false, false}));
    ASSERT_EQ(record.QuestInfos.size(), 5u);
    for (const QuestInfo& q : record.QuestInfos) EXPECT_EQ(q.Status, 0);
    // The generator has moved on since the first draw and is not seeded again, so the new offers
    // are expected to differ.
    EXPECT_NE(record.OfferInfos, before.OfferInfos);
}

// The next-month and next-year cases keep the day number 5, which a check of the day alone would
// miss. ClockSetBack shows that a different date is enough, even an earlier one.
INSTANTIATE_TEST_SUITE_P(Dates, RollOverTest,
                         ::testing::Values(DayCase{"LaterTheSameDay", 2024, 3, 5, 23, false},
                                           DayCase{"EarlierTheSameDay", 2024, 3, 5, 0, false},
                                           DayCase{"NextDay", 2024, 3, 6, 0, true},
                                           DayCase{"SameDayNextMonth", 2024, 4, 5, 9, true},
                                           DayCase{"SameDayNextYear", 2025, 3, 5, 9, true},
                                           DayCase{"ClockSetBack", 2024, 3, 4, 9, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DailyCycleTest, DayBoundariesAreLocalNotUniversal) {
    // Must come before RolledOverOn, because PinLocal converts local time with the offset in force
    // at that moment. At seven hours ahead, 00:10 on 6 March is 17:10 on 5 March in universal
    // time.
    engine::Clock::PinUtcOffset(std::chrono::hours(7));
    RolledOverOn(2024, 3, 5, 23);
    PinLocal(2024, 3, 6, 0, 10);  // still 5 March in universal time
    EXPECT_TRUE(dm().NextDay());
    // Ten minutes of the local day are gone, which leaves 85800 seconds.
    EXPECT_EQ(dm().SecondsToNextDay(), 86400 - 600);
}

TEST_F(DailyCycleTest, AnEmptyQuestListIsRedrawnTheSameDayWithoutANewBonus) {
    RolledOverOn(2024, 3, 5);
    record.QuestInfos.clear();
    PinLocal(2024, 3, 5, 15);
    dm().InitDaily();
    EXPECT_EQ(record.QuestInfos.size(), 5u);
    EXPECT_FALSE(record.IsDailyBonus);
    // RolledOverOn left the gift claimed, so the redraw also opens it again, although no new bonus
    // is raised.
    EXPECT_FALSE(record.IsClaimedGiftDaily);
}

TEST_F(DailyCycleTest, AnUnshownBonusStaysWaiting) {
    RolledOverOn(2024, 3, 5);
    // Undoes the "shown" mark of RolledOverOn; a check on the same day must not clear a bonus that
    // is still waiting.
    record.IsDailyBonus = true;
    PinLocal(2024, 3, 5, 12);
    dm().InitDaily();
    EXPECT_TRUE(record.IsDailyBonus);
}

TEST_F(DailyCycleTest, QuestCountAndRewardsFollowTheVipTier) {
    profile().VipRank = 2;
    dm().InitDaily();
    EXPECT_EQ(record.QuestInfos.size(), 6u);
    EXPECT_EQ(Kinds().size(), 6u);
    for (const QuestInfo& q : record.QuestInfos)
        EXPECT_EQ(q.Reward, game::QuestRules::_rewards[static_cast<size_t>(q.QuestType)]);

    profile().VipRank = 5;
    // A new date is needed here: on the same day the filled quest list would be kept, along with
    // its old rewards.
    PinLocal(2024, 3, 6, 9);
    dm().InitDaily();
    for (const QuestInfo& q : record.QuestInfos)
        EXPECT_EQ(q.Reward, 2 * game::QuestRules::_rewards[static_cast<size_t>(q.QuestType)]);
}

TEST_F(DailyCycleTest, TheStageWindowEndsAtTheFrontLineOrTheLastFiveStages) {
    OpenStages(12);
    dm().InitDaily();
    // The window is five stages long and starts at the newest open one: 12 to 16. Starting at 49
    // it would run to 53, so below it is held at 45 to 49.
    EXPECT_EQ(record.QuestInfos[0].Value1, 12);
    EXPECT_EQ(record.QuestInfos[0].Value2, 16);
    OpenStages(49);
    // Emptying the list forces a redraw on the same pinned day; otherwise the quests would keep
    // the old window.
    record.QuestInfos.clear();
    dm().InitDaily();
    for (const QuestInfo& q : record.QuestInfos) {
        EXPECT_EQ(q.Value1, 45);
        EXPECT_EQ(q.Value2, 49);
    }
}

TEST_F(DailyCycleTest, EveryKindIsDrawnAndOnlyOncePerDay) {
    std::map<QuestType, int> drawn;
    for (int day = 1; day <= 120; ++day) {
        PinLocal(2024, 1, 1);
        // Pinned afresh to 1 January on each pass, so the advance does not add up. Counting in
        // hours also crosses month ends: day 120 is 30 April.
        engine::Clock::Advance(std::chrono::hours(24 * day));
        dm().InitDaily();
        ASSERT_EQ(Kinds().size(), record.QuestInfos.size());
        for (const QuestInfo& q : record.QuestInfos) ++drawn[q.QuestType];
    }
    EXPECT_EQ(drawn[QuestType::WATCH_ADS], 120);
    for (int k = 1; k < 12; ++k) {
        // 4 of 11 kinds a day: about 44 days in 120 each.
        EXPECT_GT(drawn[static_cast<QuestType>(k)], 25) << k;
        EXPECT_LT(drawn[static_cast<QuestType>(k)], 65) << k;
    }
}

// -- Gift and offers -----------------------------------------------------------------------------

class OfferTest : public rules_test::RulesTest {
protected:
    // Returns a copy, so an earlier result survives the next draw and the two can be compared.
    std::vector<OfferInfo> Draw() {
        dm().RandomItemOffer();
        return *record.OfferInfos;
    }
};

TEST_F(OfferTest, ThreeDistinctKindsWithTheirAmountsAndPrices) {
    for (int round = 0; round < 300; ++round) {
        const std::vector<OfferInfo> offers = Draw();
        ASSERT_EQ(offers.size(), 3u);
        std::set<OfferType> kinds;
        for (const OfferInfo& o : offers) {
            kinds.insert(o.OfferType);
            EXPECT_FALSE(o.IsPurchased);
            switch (o.OfferType) {
                case OfferType::SUPER_BOX:
                    EXPECT_EQ(o.Value, 1);
                    EXPECT_TRUE(o.Price % 10 == 0 && o.Price >= 100 && o.Price <= 140) << o.Price;
                    break;
                case OfferType::KEY:
                    EXPECT_TRUE(o.Value >= 20 && o.Value <= 22) << o.Value;  // the player holds no keys
                    EXPECT_EQ(o.Price, 60 * o.Value);
                    break;
                default:
                    EXPECT_EQ(o.Price, 50 * o.Value);
                    // Either a few pieces of any part, or the 40 (+0..2) that evolve the flown one.
                    EXPECT_TRUE((o.Value >= 2 && o.Value <= 4) || (o.Value >= 40 && o.Value <= 42)) << o.Value;
                    // Core pieces use ids 0 to 3, the other piece offers 0 to 5.
                    EXPECT_LT(o.Id, o.OfferType == OfferType::CORE_PIECES ? 4 : 6);
                    EXPECT_GE(o.Id, 0);
            }
        }
        EXPECT_EQ(kinds.size(), 3u);
    }
}

TEST_F(OfferTest, KeysTopThePlayerUpAndGiveWayToShipPiecesAt20) {
    struct KeyCase {
        int held;
        bool keyOffered;
    };
    // The cases stand on both sides of the limit: 19 keys still bring a key offer, 20 do not.
    for (KeyCase c : {KeyCase{0, true}, KeyCase{19, true}, KeyCase{20, false}, KeyCase{25, false}}) {
        profile().NumKey = c.held;
        // Seeding again for each case gives all four the same random sequence, so the differences
        // come from the keys held.
        engine::Random::InitState(7);
        int keyOffers = 0, shipOffers = 0, twoShipOffers = 0;
        for (int round = 0; round < 300; ++round) {
            int ships = 0;
            for (const OfferInfo& o : Draw()) {
                if (o.OfferType == OfferType::KEY) {
                    ++keyOffers;
                    // The offer fills the gap to 20 and adds 0 to 2: with 19 held it is 1 to 3
                    // keys.
                    EXPECT_GE(o.Value, 20 - c.held);
                    EXPECT_LE(o.Value, 22 - c.held);
                }
                ships += o.OfferType == OfferType::SHIP_PIECES;
            }
            shipOffers += ships;
            // The three kinds drawn are distinct, so two ship offers in one round mean that a key
            // slot was turned into ship pieces.
            twoShipOffers += ships == 2;
        }
        EXPECT_EQ(keyOffers > 0, c.keyOffered) << c.held << " keys";
        // With the same seed, the draws that would have been keys become ship pieces.
        if (!c.keyOffered) {
            EXPECT_GT(twoShipOffers, 0) << c.held << " keys";
        }
        EXPECT_GT(shipOffers, 0);
    }
}

TEST_F(OfferTest, PieceOffersFavourTheEquippedPartUntilItCanEvolve) {
    profile().DefaultShip = 1;
    profile().ShipParts[1].Piece = 25;
    int forEquipped = 0, pieceOffers = 0;
    for (int round = 0; round < 600; ++round)
        for (const OfferInfo& o : Draw()) {
            if (o.OfferType != OfferType::SHIP_PIECES) continue;
            ++pieceOffers;
            // With 25 of 40 pieces held, a completing offer is 15 to 17 while an ordinary one is 2
            // to 4, so the amount alone tells them apart.
            if (o.Value >= 15) {
                EXPECT_EQ(o.Id, 1);
                EXPECT_LE(o.Value, 17);  // 40 − 25 + 0..2
                ++forEquipped;
            }
        }
    // A third of the piece offers complete the equipped ship.
    EXPECT_NEAR(static_cast<double>(forEquipped) / pieceOffers, 1.0 / 3.0, 0.08);

    // Nothing is missing at 40, so the completing offer disappears and only the small amounts
    // remain.
    profile().ShipParts[1].Piece = 40;
    for (int round = 0; round < 200; ++round)
        for (const OfferInfo& o : Draw()) {
            if (o.OfferType == OfferType::SHIP_PIECES) {
                EXPECT_LE(o.Value, 4);
            }
        }
}

TEST_F(OfferTest, TheSameSeedDrawsTheSameOffers) {
    engine::Random::InitState(99);
    const auto first = Draw();
    engine::Random::InitState(99);
    EXPECT_EQ(Draw(), first);
}

// Both bounds are inclusive, and step is the distance between neighbouring amounts before any
// doubling.
struct GiftRange {
    int lo, hi, step;
};

TEST_F(OfferTest, TheFreeGiftDrawsAKindAndItsAmountDoubledAboveVipTier3) {
    const std::map<int, GiftRange> ranges = {{0, {1000, 9000, 1000}}, {1, {5, 14, 1}}, {2, {4, 9, 1}}, {3, {1, 1, 1}}};
    for (int vip : {3, 4}) {
        profile().VipRank = vip;
        const int factor = vip > 3 ? 2 : 1;
        // Distinct amounts by gift kind. The inner set is sorted, so its first and last entries
        // are the smallest and largest amounts seen.
        std::map<int, std::set<int>> seen;
        for (int round = 0; round < 2000; ++round) {
            dm().RandomDailyOffer();
            seen[record.DailyGiftId].insert(record.DailyGiftValue);
            ASSERT_TRUE(record.OfferInfos.has_value());
        }
        ASSERT_EQ(seen.size(), 4u);
        for (const auto& [kind, values] : seen) {
            const GiftRange r = ranges.at(kind);
            EXPECT_EQ(*values.begin(), r.lo * factor) << "kind " << kind << " vip " << vip;
            EXPECT_EQ(*values.rbegin(), r.hi * factor) << "kind " << kind << " vip " << vip;
            // Requires every amount to have turned up, which is why there are so many rounds. Kind
            // 0 has (9000 - 1000) / 1000 + 1 = 9 amounts; doubling changes their size but not
            // their number.
            EXPECT_EQ(values.size(), static_cast<size_t>((r.hi - r.lo) / r.step + 1));
        }
    }
}

// -- Draw helpers --------------------------------------------------------------------------------

TEST(RandomNumbers, DistinctInRangeAndNeverMoreThanThereAre) {
    engine::Random::InitState(3);
    std::map<int, int> firsts;
    for (int i = 0; i < 5000; ++i) {
        const std::vector<int> n = game::DataManager::RandomNumbers(4, 11);
        ASSERT_EQ(n.size(), 4u);
        EXPECT_EQ(std::set<int>(n.begin(), n.end()).size(), 4u);
        for (int v : n) ASSERT_TRUE(v >= 0 && v < 11);
        // Counts only the first number of each draw, to show that no value is favoured there: 5000
        // / 11 is 454, so each count must lie between 334 and 574.
        ++firsts[n[0]];
    }
    EXPECT_EQ(firsts.size(), 11u);
    for (const auto& [v, count] : firsts) EXPECT_NEAR(count, 5000 / 11, 120) << v;
    // Asking for more numbers than the range holds gives the whole range; an empty range or a
    // negative count gives an empty list.
    EXPECT_EQ(game::DataManager::RandomNumbers(5, 3).size(), 3u);
    EXPECT_TRUE(game::DataManager::RandomNumbers(2, 0).empty());
    EXPECT_TRUE(game::DataManager::RandomNumbers(-1, 5).empty());
}

TEST(RandomId, FollowsThePercentWeights) {
    engine::Random::InitState(11);
    std::map<int, int> counts;
    const int n = 20000;
    for (int i = 0; i < n; ++i) ++counts[game::DataManager::RandomId({10, 0, 60, 30})];
    EXPECT_EQ(counts.count(1), 0u);  // a weight of 0 is never drawn
    // Expects 2000 of the 20000 rolls, give or take 300.
    EXPECT_NEAR(counts[0], n * 0.10, n * 0.015);
    EXPECT_NEAR(counts[2], n * 0.60, n * 0.015);
    EXPECT_NEAR(counts[3], n * 0.30, n * 0.015);
    // Weights that do not reach 100 give index 0 for the rolls they leave uncovered.
    int zeros = 0;
    for (int i = 0; i < n; ++i) zeros += game::DataManager::RandomId({0, 50}) == 0;
    EXPECT_NEAR(zeros, n / 2, n * 0.02);
    // An empty list also gives 0, so the result alone does not prove that an entry exists at that
    // index.
    EXPECT_EQ(game::DataManager::RandomId({}), 0);
}

}  // namespace
