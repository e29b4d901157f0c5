// Every place that pays a count of the record — match coins, quest coins, achievement
// gems, VIP points, mission stars, achievement progress — saturates at the largest count
// instead of wrapping it negative (a count that big comes from an edited record or from
// years of play; a wrapped one would be saved).
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "game/dialogs/ResultsFlow.h"
#include "game/menus/GameVictory.h"
#include "game/rules/AchieveRules.h"
#include "tests/game/rules/RulesTestSupport.h"

namespace {

using game::DataGame;

struct Payment {
    const char* name;
    int32_t& (*count)(DataGame&);
    std::function<void(DataGame&)> pay;
};
void PrintTo(const Payment& p, std::ostream* os) { *os << p.name; }

class RewardAtTheTop : public rules_test::RulesTest, public ::testing::WithParamInterface<Payment> {};

TEST_P(RewardAtTheTop, SaturatesInsteadOfWrapping) {
    int32_t& count = GetParam().count(record);
    count = INT_MAX - 1;
    GetParam().pay(record);
    EXPECT_EQ(GetParam().count(record), INT_MAX);
}

INSTANTIATE_TEST_SUITE_P(
    Payments, RewardAtTheTop,
    ::testing::Values(Payment{"MatchCoins", [](DataGame& d) -> int32_t& { return d.PlayerProfile.Coin; },
                              [](DataGame&) {
                                  game::DataManager::Instance().MatchData.CoinColect = 1.5e9f;
                                  game::ResultsFlow::CreditMatchCoins(true);
                              }},
                      Payment{"QuestCoins", [](DataGame& d) -> int32_t& { return d.PlayerProfile.Coin; },
                              [](DataGame&) {
                                  game::QuestInfo quest{game::QuestType::KILL_ENEMY, 10, 10, 10'000, 0, 0,
                                                        game::QuestStatus::DONE};
                                  EXPECT_TRUE(game::DataManager::Instance().ClaimQuest(quest));
                              }},
                      Payment{"AchievementGems", [](DataGame& d) -> int32_t& { return d.PlayerProfile.Gem; },
                              [](DataGame& d) {
                                  d.AchieveInfos[0].Status = game::AchieveStatus::CLAIMABLE;
                                  EXPECT_TRUE(game::DataManager::Instance().ClaimAchieve(d.AchieveInfos[0]));
                              }},
                      Payment{"VipPoints", [](DataGame& d) -> int32_t& { return d.PlayerProfile.VipPoint; },
                              [](DataGame&) { game::DataManager::Instance().AddVipPoint(1'000); }},
                      Payment{"MissionStars", [](DataGame& d) -> int32_t& { return d.StarColect; },
                              [](DataGame& d) {
                                  game::MatchData match;
                                  match.IsUndamaged = true;
                                  game::GameVictory::AwardMissions(d, match, 0, 0);
                              }},
                      Payment{"AchievementProgress",
                              [](DataGame& d) -> int32_t& { return d.AchieveInfos[0].CurrentValue; },
                              [](DataGame& d) { game::AchieveRules::AddValue(d.AchieveInfos[0], 1'000); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
