// Meteorite: one rock of a meteor shower. A meteor group takes it from the object pool,
// gives it the wave's level (SetLevel) and places it above the screen; it then falls
// along its own downward axis (straight down, or along a slanted row's tilt), faster
// every second, and goes back to the pool after TimeAlive seconds whether or not it
// was seen. Shot down by the player it bursts and leaves one coin of value 1 and a
// small chance of a pickup; touching the ship (or the drone's bubble) it hurts it and
// bursts; the screen clearer and clearing shots burst it without a reward.
//
// What must stay true:
// - A meteorite is never in the match's enemy list: it is not a kill, not a score and
//   never holds up the end of a stage.
// - It rewards at most once per fall: the hit that kills it marks it dead, and every
//   later hit or contact of that fall is ignored until SetLevel starts a new one.
// - Hits count only on screen and while the match is PLAYING; contacts hurt whenever
//   they begin (the ship's own rules decide what lands).
// - Its collider carries the tag "Meteorite" on the layer "Hazard".
#pragma once

#include "engine/core/Object.h"
#include "game/combat/IngameObject.h"
#include "game/rules/MeteoriteInfo.h"

namespace engine {
class Collider2D;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Meteorite : public IngameObject {
public:
    /// Extra fall speed a new fall draws, uniformly from 0 to this.
    static constexpr float EXTRA_SPEED_MAX = 1.5f;
    /// Coins a meteorite shot down leaves, each worth COIN_VALUE.
    static constexpr int COIN_PIECES = 1;
    static constexpr float COIN_VALUE = 1.0f;
    /// Percent chance that a meteorite shot down also rolls the drop table.
    static constexpr int DROP_CHANCE = 8;

    /// The authored stats.
    game::MeteoriteInfo MeteoriteInfo;
    /// The burst (an effect template).
    engine::Ref<engine::GameObject> DestructionVFX;
    /// Seconds a fall lasts before the meteorite returns to the pool.
    float TimeAlive = 3.0f;
    /// Seconds of the current fall.
    float _timeLife = 0.0f;
    /// The picture node, turned and flipped by the group.
    engine::Ref<engine::Transform> Body;
    /// Level of the current fall.
    int _level = 0;
    /// Current fall speed, units per second.
    float BulletSpeed = 0.0f;

    /// A new fall: speed, level, hit points from the level; alive again.
    void SetLevel(int level);
    /// Falls and ages; at TimeAlive it returns to the pool.
    void Update() override;
    /// A hit from the player's weapons (see the header comment).
    void OnHit(float damage, bool isImpact) override;
    /// The same, then an instance of `effect` at the meteorite.
    void OnHit(float damage, const engine::GameObject* effect) override;
    using IngameObject::OnHit;
    /// The burst and one of the two explosion sounds.
    void EplosionEff();
    /// Dead, and back to the pool, without a reward.
    void Destruction();
    /// Hurts the ship or the drone's bubble it touches, and bursts.
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    /// What a contact deals at the current level.
    float ContactDamage() const;
};

}  // namespace game
