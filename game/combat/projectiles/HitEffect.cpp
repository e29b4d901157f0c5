/*
 * Counts game time since the last activation and hands the object to VornPool once LifeTime is
 * reached; zeroing the count in OnEnable gives a reused effect its full time.
 */
#include "game/combat/projectiles/HitEffect.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"
#include "game/app/VornPool.h"

namespace game {

QV_COMPONENT(HitEffect, engine::Behaviour) { f.Add("LifeTime", &HitEffect::LifeTime); }

void HitEffect::OnEnable() { _age = 0.0f; }

void HitEffect::Update() {
    _age += engine::Time::deltaTime;
    if (_age >= LifeTime) VornPool::Despawn(gameObject());
}

}  // namespace game
