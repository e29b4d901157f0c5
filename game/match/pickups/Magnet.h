// Magnet: the pickup magnet below the player's main ship — a circular trigger on the
// child object tagged "Magnet". Coins and power-ups that touch it fly to the ship
// (ItemObject). Its radius is set each time the ship is reset, from
// DataManager::GetMagnetRange (10 with the MAGNET booster, which covers the field;
// otherwise 0.7 grown by the magnet cards).
//
// What must stay true: the radius is in the ship's units (the trigger scales with the
// object), and a magnet without its trigger does nothing and never crashes.
#pragma once

#include "engine/core/Object.h"
#include "game/app/BaseController.h"

namespace engine {
class CircleCollider2D;
}

namespace game {

class Magnet : public BaseController {
public:
    /// The magnet's trigger; the object's own circle when not authored.
    engine::Ref<engine::CircleCollider2D> MagnetCollider;

    /// Finds the trigger when it is not authored.
    void Awake() override;
    /// Sets the trigger's radius.
    void SetRange(float radius);
    /// The trigger's radius (0 without one).
    float Range() const;
};

}  // namespace game
