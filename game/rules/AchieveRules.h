// AchieveRules: the tiers of an achievement (AchieveInfo, a record of the saved game) —
// the built-in targets of each kind and tier, the gem reward of each tier — and how
// progress and claims move it.
//
// What must stay true: progress is cumulative and never reset between tiers; a tier
// turns AchieveStatus::CLAIMABLE only from RUNNING; after the claim of the last tier
// (LAST_LEVEL) the achievement is FINISHED for good.
#pragma once

#include <array>

#include "game/app/GameTypes.h"
#include "game/record/AchieveInfo.h"

namespace game {

struct MatchData;

struct AchieveRules {
    /// Targets of the first, second and third tier, by AchieveType.
    static constexpr std::array<int, 8> _values1 = {10000, 20, 50, 5, 50, 25, 10, 200};
    static constexpr std::array<int, 8> _values2 = {20000, 50, 100, 10, 100, 50, 20, 500};
    static constexpr std::array<int, 8> _values3 = {50000, 100, 200, 15, 150, 100, 50, 1000};
    /// Gems paid by the claim of each tier.
    static constexpr std::array<int, 3> _rewards = {10, 20, 50};
    /// Index of the last tier.
    static constexpr int LAST_LEVEL = 2;

    /// Target of the current tier.
    static int NextValue(const AchieveInfo& achieve);
    /// Gems of the current tier's claim.
    static int Reward(const AchieveInfo& achieve);
    /// Adds `v` to the progress and checks the current tier.
    static void AddValue(AchieveInfo& achieve, int v);
    /// Sets the progress to `v` and checks the current tier.
    static void UpdateValue(AchieveInfo& achieve, int v);
    /// Progress from a finished match, by kind (PLAY, KILL_ENEMY, DESTROY_BOSS).
    static void UpdateValue(AchieveInfo& achieve, const MatchData& match);
    /// Marks the current tier claimable when its target is met and it was running.
    static void Check(AchieveInfo& achieve);
};

}  // namespace game
