// ItemObject: a pickup of the match — a coin, a power-up, a replacement main ship or
// sub ship, a drone, a super-power (aura) or a repair item. It pops out of the wreck
// that dropped it, lives 10 s of game time, is pulled in by the ship's magnet (coins
// and power-ups only), is flown to by the drone (the same two kinds), and is collected
// when the ship (or, for the two auto-collected kinds, the drone) touches it.
//
// What must stay true:
// - SpriteView is the picture the factories change: for a coin the first sprite
//   renderer below the object (inactive ones included), otherwise the object's own;
//   it is found when the object is created, before any factory touches it.
// - Removing an item always takes it out of PlayController.ListItem; a pooled item
//   goes back to its pool and starts a fresh life when it is spawned again.
// - A coin counts its value whenever it is collected; every other kind has its effect
//   only while the match is PLAYING. An item is collected at most once, and once its
//   collection has begun its lifetime no longer removes it.
#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "game/app/BaseController.h"
#include "game/app/GameTypes.h"

namespace engine {
class Collider2D;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

class MainFighter;

class ItemObject : public BaseController {
public:
    /// Speed of the magnet's pull, units per second of game time.
    static constexpr float ABSORB_SPEED = 6.0f;
    /// Seconds of the flight into the collector and of the collected fade.
    static constexpr float COLLECT_FLIGHT_TIME = 0.15f;
    static constexpr float COLLECT_FADE_TIME = 0.4f;

    /// Lifetime in seconds; 10, set when the object is created (an authored value is overwritten).
    float TimeAlive = 10.0f;
    /// Game time lived so far.
    float _timeLife = 0.0f;
    /// The kind of pickup (authored per template).
    game::ItemType ItemType = game::ItemType::GOLD;
    /// For SHIP, TINY_SHIP and DRONE: which main ship, sub ship or drone (set by the factory).
    int32_t Id = 0;
    /// The item's picture.
    engine::Ref<engine::SpriteRenderer> SpriteView;
    /// For GOLD: the coin value of this piece (set by the factory).
    float Value = 0.0f;
    /// The authored local scale, captured when the object is created.
    engine::Vector2 _origilScale{1, 1};
    /// Being pulled by the magnet.
    bool _absorb = false;
    /// The magnet being flown to.
    engine::Ref<engine::Transform> _target;
    /// The item's own trigger.
    engine::Ref<engine::Collider2D> _collider2D;
    /// The player's main ship, looked up when the object is created.
    engine::Ref<game::MainFighter> MainFighter;

    /// Lifetime, scale, picture, trigger and main ship, as the object is created.
    void Awake() override;
    /// A fresh life: lifetime, collection and magnet state start over (pooled items are reused).
    void OnEnable() override;
    /// Lifetime and magnet pull.
    void Update() override;
    /// Collection by the ship or the drone; capture by the magnet.
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    /// The pop-out motion from a wreck at `pos`: a short hop to a random nearby point
    /// (x kept within the ship's movement borders) while growing from nothing.
    virtual void OnStartMove(engine::Vector3 pos);
    /// The pick-up: the kind's effect, sound and exit.
    virtual void OnCollect();
    /// Starts flying to `target` (as a magnet contact does).
    void SetAbsorb(engine::Transform* target);
    /// True for the kinds the magnet and the drone collect: GOLD and POWER_UP.
    bool IsAutoCollect() const;
    /// Active and inside the play rectangle; false when that rectangle cannot be found.
    bool IsInsideCamera() const;
    /// This frame's step towards `target`: at ABSORB_SPEED, never overshooting.
    engine::Vector3 MoveToTarget(engine::Vector3 target) const;
    /// Takes the item out of PlayController.ListItem and returns it to its pool (destroys it if it has none).
    void Remove();

    /// The main ship in play now (the one recorded at creation, or the current one if that went).
    game::MainFighter* Fighter();

private:
    /// Flies into `collector` and is collected when it gets there.
    void BeginCollect(engine::Transform* collector);
    bool _collecting = false;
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
