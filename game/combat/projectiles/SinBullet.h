// SinBullet: an enemy shot that weaves. It flies forward and keeps turning toward a
// steering point far below the screen whose side flips every SWING_TIME, between
// (−8, −10) and (8, −10) in world units, so its track swings left and right.
#pragma once

#include "engine/math/Vector.h"
#include "game/combat/projectiles/Bullet.h"

namespace game {

class SinBullet : public Bullet {
public:
    /// Fraction of the way turned per second toward the steering point.
    float _rotateSpeed = 6.0f;
    /// The steering point; starts on the left.
    engine::Vector3 _target{-8.0f, -10.0f, 0.0f};
    /// The swing timer.
    float _timeAlive = 0.0f;

    /// Launch; a reused shot starts its swing afresh, on the left.
    void SetInfo(game::MainPart* weaponParrent) override;
    void Update() override;

    /// Seconds between two flips of the steering side.
    static constexpr float SWING_TIME = 0.5f;
};

}  // namespace game
