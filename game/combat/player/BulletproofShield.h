// BulletproofShield: the bubble a drone may put over the player's ship (tag
// "BulletproofShield"). Enemy projectiles that touch it hit the bubble instead of the
// ship; when its points are spent the drone leaves.
//
// What must stay true: once the bubble is spent (or its drone leaves) hits on it are
// ignored.
#pragma once

#include "engine/core/Object.h"
#include "game/combat/IngameObject.h"

namespace game {

class Drone;

class BulletproofShield : public IngameObject {
public:
    /// Remaining points.
    float Shield = 0.0f;
    /// Its drone.
    engine::Ref<game::Drone> Parent;

    void OnHit(float damage, bool isImpact) override;
    using IngameObject::OnHit;
};

}  // namespace game
