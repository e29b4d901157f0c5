// PartInfo: the authored stats of one part of a ship, drone, power core or enemy, as a
// template carries them (a component's "PartInfo" field). Weapons, hit points, drops
// and the power ratings of the upgrade screens all read it.
//
// What must stay true: values come from the templates; the defaults here are neutral
// (no damage, no hit points, no drops), never tuned.
#pragma once

#include <cstdint>

#include "engine/core/Fields.h"
#include "game/app/GameTypes.h"

namespace game {

struct PartInfo {
    int32_t Id = 0;
    /// Kind of object its projectiles damage.
    IngameType EnemyTarget = IngameType::ENEMY;
    game::PartType PartType = game::PartType::MAIN;
    /// Damage at level 0.
    int32_t Damage = 0;
    /// Hit points at level 0, and added per level.
    int32_t Hp = 0;
    int32_t IncreaseHp = 0;
    /// Damage added per level.
    float IncreaseDamage = 0;
    /// Projectiles per shot at level 0, added per level (per booster step for the player), and the cap.
    int32_t BulletAmount = 0;
    float BulletIncreaseAmount = 0;
    int32_t MaxBulletAmount = 0;
    /// Percent chance that destroying it drops an item.
    int32_t DeadDropRate = 0;
    float BulletSpeed = 0;
    float BulletIncreaseSpeed = 0;
    /// Speed limits and acceleration of accelerating projectiles (rockets).
    float BulletMaxSpeed = 0;
    float BulletMinSpeed = 0;
    float BulletAccelSpeed = 0;
    /// Seconds between shots at level 0, taken off per level, and the shortest interval.
    float AttackSpeed = 0;
    float IncreaseAttackSpeed = 0;
    float MaxAttackSpeed = 0;
    /// Shake the camera when the part is destroyed.
    bool IsShakeCamBullet = false;
    /// Skill parameters of power cores and drones at level 0 and per level.
    float Value1 = 0;
    float IncreaseValue1 = 0;
    float Value2 = 0;
    float IncreaseValue2 = 0;
    float Value3 = 0;
    float IncreaseValue3 = 0;

    /// DeadDropRate raised by the unlocked LUCKY cards: rate + rate × buff / 100.
    float GetDeadDropRate() const;

    static void Describe(engine::Fields<PartInfo>& f) {
        f.Add("Id", &PartInfo::Id)
            .Add("EnemyTarget", &PartInfo::EnemyTarget)
            .Add("PartType", &PartInfo::PartType)
            .Add("Damage", &PartInfo::Damage)
            .Add("Hp", &PartInfo::Hp)
            .Add("IncreaseHp", &PartInfo::IncreaseHp)
            .Add("IncreaseDamage", &PartInfo::IncreaseDamage)
            .Add("BulletAmount", &PartInfo::BulletAmount)
            .Add("BulletIncreaseAmount", &PartInfo::BulletIncreaseAmount)
            .Add("MaxBulletAmount", &PartInfo::MaxBulletAmount)
            .Add("DeadDropRate", &PartInfo::DeadDropRate)
            .Add("BulletSpeed", &PartInfo::BulletSpeed)
            .Add("BulletIncreaseSpeed", &PartInfo::BulletIncreaseSpeed)
            .Add("BulletMaxSpeed", &PartInfo::BulletMaxSpeed)
            .Add("BulletMinSpeed", &PartInfo::BulletMinSpeed)
            .Add("BulletAccelSpeed", &PartInfo::BulletAccelSpeed)
            .Add("AttackSpeed", &PartInfo::AttackSpeed)
            .Add("IncreaseAttackSpeed", &PartInfo::IncreaseAttackSpeed)
            .Add("MaxAttackSpeed", &PartInfo::MaxAttackSpeed)
            .Add("IsShakeCamBullet", &PartInfo::IsShakeCamBullet)
            .Add("Value1", &PartInfo::Value1)
            .Add("IncreaseValue1", &PartInfo::IncreaseValue1)
            .Add("Value2", &PartInfo::Value2)
            .Add("IncreaseValue2", &PartInfo::IncreaseValue2)
            .Add("Value3", &PartInfo::Value3)
            .Add("IncreaseValue3", &PartInfo::IncreaseValue3);
    }
};

}  // namespace game
