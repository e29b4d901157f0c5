// MatchData: the statistics of the current match. There is one instance, kept by
// DataManager for the whole run; the match start fills Stage, ModeGame, IsEndless and
// NumBooster, play adds to the counters, and the results, the daily quests and the
// achievements read it after the match.
//
// What must stay true: Reset clears exactly the per-match counters and leaves what the
// start panels wrote before the match (Stage, ModeGame, IsEndless, NumBooster) and the
// results' MissCoinPercent alone.
#pragma once

#include <cstdint>

namespace game {

struct MatchData {
    bool IsUndamaged = true;
    float CoinColect = 0;
    int32_t MissCoinPercent = 0;
    float AllCoin = 0;
    int32_t Score = 0;
    int32_t Stage = 0;
    int32_t ModeGame = 0;
    bool IsEndless = false;
    float TimePlay = 0;
    int32_t EnemyDestroy = 0;
    int32_t TotalEnemy = 0;
    int32_t BossDestroy = 0;
    int32_t NumUseSuperBooster = 0;
    int32_t NumBooster = 0;
    bool IsWin = false;
    int32_t PowerUpColect = 0;
    int32_t AllPowerUp = 0;
    int32_t RegenCollect = 0;
    int32_t AllRegen = 0;
    int32_t SuperCollect = 0;
    int32_t AllSuper = 0;
    int32_t DamagedCount = 0;
    /// An endless match's kills were added to the endless mission (each match counts once).
    bool EndlessKillsCounted = false;

    /// Clears the per-match counters at the start of a match.
    void Reset() {
        IsUndamaged = true;
        CoinColect = 0;
        AllCoin = 0;
        Score = 0;
        TimePlay = 0;
        EnemyDestroy = 0;
        TotalEnemy = 0;
        BossDestroy = 0;
        NumUseSuperBooster = 0;
        IsWin = false;
        PowerUpColect = 0;
        AllPowerUp = 0;
        RegenCollect = 0;
        AllRegen = 0;
        SuperCollect = 0;
        AllSuper = 0;
        DamagedCount = 0;
        EndlessKillsCounted = false;
    }
};

}  // namespace game
