// EnemyWaves: one authored wave of a campaign stage — when it starts (TimeWait after
// the previous wave's scheduled start), which path its enemies ride (TempWave, an
// object carrying a WaveLine), what it sends (EnemyTemplate: an enemy, or a meteor
// group), how many and how far apart, whether the path is mirrored and whether one
// enemy surely drops an item.
//
// What must stay true: the defaults are those an author expects when naming nothing
// (6 enemies, 0.28 s apart); the mode adjustment is applied by the wave driver, never
// stored here.
#pragma once

#include <cstdint>

#include "engine/core/Fields.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

struct EnemyWaves {
    /// Seconds from the previous wave's scheduled start (or the level start) to this one's.
    float TimeWait = 0;
    /// The object carrying the WaveLine whose descendants are the path.
    engine::Ref<engine::GameObject> TempWave;
    /// One enemy of the wave surely drops an item (the others at half their rate).
    bool IsSureItem = false;
    /// The enemy, or a meteor group.
    engine::Ref<engine::GameObject> EnemyTemplate;
    /// Enemies before the mode adjustment.
    int32_t NumberOfEnemy = 6;
    /// Seconds between two spawns; for a meteor group, its integer part is the number of rows.
    float TimeBettween2Enemy = 0.28f;
    /// Mirror the path about x = 0.
    bool IsFlipHorizontal = false;

    /// What a stage file may give: the pool plan and the mode adjustment add to and
    /// multiply the counts, and a meteor group takes rows from the spacing's integer part.
    static constexpr int32_t MAX_NUMBER_OF_ENEMY = 100;
    static constexpr float MAX_SECONDS = 600;

    static void Describe(engine::Fields<EnemyWaves>& f) {
        f.Add("TimeWait", &EnemyWaves::TimeWait)
            .Range(0, MAX_SECONDS)
            .Add("TempWave", &EnemyWaves::TempWave)
            .Add("IsSureItem", &EnemyWaves::IsSureItem)
            .Add("EnemyTemplate", &EnemyWaves::EnemyTemplate)
            .Add("NumberOfEnemy", &EnemyWaves::NumberOfEnemy)
            .Range(0, MAX_NUMBER_OF_ENEMY)
            .Add("TimeBettween2Enemy", &EnemyWaves::TimeBettween2Enemy)
            .Range(0, MAX_SECONDS)
            .Add("IsFlipHorizontal", &EnemyWaves::IsFlipHorizontal);
    }
};

}  // namespace game
