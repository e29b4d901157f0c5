// CharacterInfo: a combatant's authored description, embedded in its template.
// The model reads Hp, IncreaseHp, GoldEarn, Speed, the two drop rates, the kind and
// the camera-shake flag; the other fields are kept for authors.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Fields.h"
#include "game/app/GameTypes.h"

namespace game {

struct CharacterInfo {
    int32_t Id = 0;
    std::string Name;
    /// Base hit points, and hit points added per level.
    float Hp = 0;
    int32_t IncreaseHp = 0;
    float MaxHp = 0;
    /// Coins dropped on death.
    int32_t GoldEarn = 0;
    /// Speed taken by the flight-path follower when a path starts.
    float Speed = 0;
    float Acceleration = 0;
    float MaxSpeed = 0;
    float Size = 0;
    /// Percent chances of a pickup on death and per hit (bosses).
    float DeadDropRate = 0;
    float DamagedDropRate = 0;
    game::CharacterType CharacterType = game::CharacterType::ENEMY_SMALL;
    /// Shake the camera when it dies on screen.
    bool IsShakeCamDead = false;

    /// The drop chances with the luck cards applied.
    float GetDeadDropRate() const;
    float GetDamagedDropRate() const;

    static void Describe(engine::Fields<CharacterInfo>& f);
};

}  // namespace game
