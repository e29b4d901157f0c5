// LightningShooting: the player's bolt. Each volley strikes the weakest enemy (or its
// weakest part) for the part's damage × projectile count, with a bolt from LaserStart
// to the target that crackles for BOLT_TIME, following it with a fresh ±JITTER jitter
// each frame. The third sub ship (sub ship Id 2) from level 10 chains the strike to
// every other enemy within CHAIN_RADIUS of the bolt's end (bosses excepted), with the
// hit effect.
#pragma once

#include "engine/core/Object.h"
#include "game/combat/weapons/LaserShooting.h"

namespace game {

class IngameObject;

class LightningShooting : public LaserShooting {
public:
    /// The current target.
    engine::Ref<game::IngameObject> iOb;
    /// Time since the last bolt.
    float _timeShot = 0.0f;

    /// The cadence, then the bolt (the laser's continuous beam is not drawn).
    void Update() override;
    /// One bolt to the weakest enemy.
    void MakeAShot(engine::Transform* gun, int indexGun) override;

    /// True while a bolt is drawn.
    bool IsBoltShown() const { return _bolt; }

    /// How long a bolt shows, seconds; the chain's reach; the end's jitter.
    static constexpr float BOLT_TIME = 0.2f;
    static constexpr float CHAIN_RADIUS = 1.3f;
    static constexpr float JITTER = 0.1f;

private:
    engine::Vector3 BoltEnd(const game::IngameObject* target) const;
    void ClearBolt();
    bool _bolt = false;
};

}  // namespace game
