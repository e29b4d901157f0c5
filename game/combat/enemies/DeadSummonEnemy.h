// DeadSummonEnemy: an enemy that releases NumEnemy others when it goes (the hive). Each
// one appears at its position at its level, glides a little to the right (even index)
// or left (odd index), and then flies on along the dying enemy's own path — joining it
// at the first sample after the entrance, the even ones on the mirrored path.
//
// What must stay true: the released enemies enter the live-enemy list before the
// dying one leaves it, so the victory check never sees an empty list between them; the
// wave driver counts them in advance (NumEnemyReleased per enemy sent).
#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "game/combat/enemies/Enemy.h"

namespace game {

class DeadSummonEnemy : public Enemy {
public:
    /// Enemies released.
    int32_t NumEnemy = 2;
    /// Their template.
    engine::Ref<engine::GameObject> EnemyTemplate;

    /// Releases the enemies, then the ordinary destruction.
    void Destruction() override;
    int NumEnemyReleased() const override { return EnemyTemplate ? NumEnemy : 0; }
};

}  // namespace game
