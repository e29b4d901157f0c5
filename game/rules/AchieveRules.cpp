#include "game/rules/AchieveRules.h"

#include <algorithm>
#include <limits>

#include "game/record/Currency.h"
#include "game/rules/MatchData.h"

namespace game {

int AchieveRules::NextValue(const AchieveInfo& a) {
    const size_t kind = static_cast<size_t>(a.AchieveType);
    if (kind >= _values1.size()) return std::numeric_limits<int>::max();  // an unknown kind never completes
    // Levels outside 0 to 2 read the nearest tier, in step with the clamp in Reward.
    return a.Level <= 0 ? _values1[kind] : a.Level == 1 ? _values2[kind] : _values3[kind];
}

int AchieveRules::Reward(const AchieveInfo& a) {
    return _rewards[static_cast<size_t>(std::clamp(a.Level, 0, LAST_LEVEL))];
}

void AchieveRules::Check(AchieveInfo& a) {
    if (a.CurrentValue >= NextValue(a) && a.Status == AchieveStatus::RUNNING) a.Status = AchieveStatus::CLAIMABLE;
}

void AchieveRules::AddValue(AchieveInfo& a, int v) {
    // Lifetime counters: saturate rather than wrap after years of play.
    Currency::Add(a.CurrentValue, v);
    Check(a);
}

void AchieveRules::UpdateValue(AchieveInfo& a, int v) {
    a.CurrentValue = v;
    Check(a);
}

void AchieveRules::UpdateValue(AchieveInfo& a, const MatchData& m) {
    switch (a.AchieveType) {
        case AchieveType::PLAY:
            AddValue(a, 1);
            break;
        case AchieveType::KILL_ENEMY:
            AddValue(a, m.EnemyDestroy);
            break;
        case AchieveType::DESTROY_BOSS:
            AddValue(a, m.BossDestroy);
            break;
        // Other kinds stay as they are; COLLECT_STARS, for one, is set from the star count.
        default:
            break;
    }
}

}  // namespace game
