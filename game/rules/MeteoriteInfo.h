// MeteoriteInfo: the authored stats of a meteorite hazard, as its template carries them.
//
// What must stay true: MaxHp is a working value of the live meteorite, never authored.
#pragma once

#include <cstdint>

#include "engine/core/Fields.h"

namespace game {

struct MeteoriteInfo {
    /// Hit points at level 0, and added per level.
    float Hp = 0;
    int32_t IncreaseHp = 0;
    /// Working value: the hit points the live meteorite started with.
    float MaxHp = 0;
    float Speed = 0;
    float Acceleration = 0;
    float MaxSpeed = 0;
    /// Damage dealt on contact at level 0, and added per level.
    int32_t Damage = 0;
    float IncreaseDamage = 0;

    static void Describe(engine::Fields<MeteoriteInfo>& f) {
        f.Add("Hp", &MeteoriteInfo::Hp)
            .Add("IncreaseHp", &MeteoriteInfo::IncreaseHp)
            .Add("Speed", &MeteoriteInfo::Speed)
            .Add("Acceleration", &MeteoriteInfo::Acceleration)
            .Add("MaxSpeed", &MeteoriteInfo::MaxSpeed)
            .Add("Damage", &MeteoriteInfo::Damage)
            .Add("IncreaseDamage", &MeteoriteInfo::IncreaseDamage);
    }
};

}  // namespace game
