// QuestRules: how a daily quest (QuestInfo, a record of the saved game) is made, advanced
// and described — the built-in target and coin reward of each kind, and the progress
// rules that match results and menu actions apply.
//
// What must stay true: CurrentValue never exceeds Value; a quest turns claimable (1) only
// from running (0), so progress on a claimed quest (2) leaves it claimed.
#pragma once

#include <array>
#include <string>

#include "game/app/GameTypes.h"
#include "game/record/QuestInfo.h"

namespace game {

struct MatchData;

struct QuestRules {
    /// Built-in target of each kind, by QuestType.
    static constexpr std::array<int, 12> _values = {1, 250, 200, 3, 3, 2, 5, 2, 3, 10, 1, 3};
    /// Built-in coin reward of each kind, by QuestType.
    static constexpr std::array<int, 12> _rewards = {5000, 10000, 5000, 7000,  7000, 7000,
                                                     5000, 6000,  5000, 10000, 6000, 5000};

    /// A fresh quest of kind `type` with the stage window `value1` to `value2`; the reward
    /// is doubled for VIP tiers above 4.
    static void Init(QuestInfo& quest, QuestType type, int value1, int value2, int vipRank);
    /// Progress by `v`: CurrentValue = min(Value, CurrentValue + v); claimable when reached.
    static void AddValue(QuestInfo& quest, int v);
    /// Progress set to `v`, with the same cap and check.
    static void UpdateValue(QuestInfo& quest, int v);
    /// Progress from a finished match, by kind.
    static void UpdateValue(QuestInfo& quest, const MatchData& match);
    /// The quest's text with its target (and, for stage windows, the 1-based stages).
    static std::string GetDes(const QuestInfo& quest);
    /// The target is reached.
    static bool IsDone(const QuestInfo& quest) { return quest.CurrentValue >= quest.Value; }
    /// The kind can advance during a match (the in-play quest strip shows these first).
    static bool IsIngame(const QuestInfo& quest);

private:
    static void Reach(QuestInfo& quest, long long total);
};

}  // namespace game
