// ItemObject: a pickup of the match (coin, power-up, part, drone, aura, repair).
//
// TO BE COMPLETED BY THE MATCH: this is the minimal declaration the pickup factories
// of the template registry need — the fields they set and the pop-out call they make.
// The match adds the lifetime, the magnet pull, the contacts and the collection
// effects, and replaces the stand-in OnStartMove.
//
// What must stay true: SpriteView is the picture the factories change (for a coin the
// first sprite renderer found below the object, inactive ones included; otherwise the
// object's own), found when the object is created.
#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "game/app/BaseController.h"
#include "game/app/GameTypes.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class ItemObject : public BaseController {
public:
    /// Lifetime in seconds.
    float TimeAlive = 10.0f;
    /// The kind of pickup (authored per template).
    game::ItemType ItemType = game::ItemType::GOLD;
    /// For SHIP, TINY_SHIP and DRONE: which main ship, sub ship or drone (set by the factory).
    int32_t Id = 0;
    /// The item's picture.
    engine::Ref<engine::SpriteRenderer> SpriteView;
    /// For GOLD: the coin value of this piece (set by the factory).
    float Value = 0.0f;

    /// Finds SpriteView.
    void Awake() override;
    /// The pop-out motion from a wreck at `pos`. Stand-in: the item is placed at `pos`.
    virtual void OnStartMove(engine::Vector3 pos);
};

}  // namespace game

namespace engine::detail {
template <>
struct EnumNames<game::ItemType> {
    static std::vector<std::pair<std::string, int64_t>> Get() {
        return {{"GOLD", 0},       {"POWER_UP", 1}, {"SHIP", 2},  {"TINY_SHIP", 3},
                {"POWER_CORE", 4}, {"AURA", 5},     {"REGEN", 6}, {"DRONE", 7}};
    }
};
}  // namespace engine::detail
