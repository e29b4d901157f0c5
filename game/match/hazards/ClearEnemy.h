// ClearEnemy: the screen clearer, a ring that bursts from the player's ship and grows
// over the whole screen (the CLEAR_ENEMY booster's button and every revive fire it,
// through Player::ActiveClearEnemy). Whatever it reaches while it grows: a small enemy
// takes a hit of all its hit points and one more (it dies and counts as a kill); an
// enemy shot meant for the ship bursts and is gone; a meteorite bursts and goes back
// to the pool without a reward. Medium enemies, towers, bosses and their parts, the
// player's own shots and pickups are untouched.
//
// The ring grows to GROW_SCALE over GROW_TIME, fades out over FADE_TIME and removes
// itself; both run in game time, so the clearer stands still while the match is
// frozen (a revive's countdown) and sweeps once play resumes.
//
// What must stay true:
// - It lives on the player's shot layer, so it meets enemies, enemy shots and meteors
//   only; it reacts to contacts that begin and to those that stay, so what the ring
//   covered while the match was frozen is cleared as soon as it plays again.
// - A kill goes through the enemy's own hit rules: on screen and while PLAYING only.
#pragma once

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/app/BaseController.h"

namespace engine {
class Collider2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

class ClearEnemy : public BaseController {
public:
    /// The ring's final scale, the seconds it takes to grow there and to fade out.
    static constexpr float GROW_SCALE = 12.0f;
    static constexpr float GROW_TIME = 1.0f;
    static constexpr float FADE_TIME = 0.1f;

    /// The ring's picture.
    engine::Ref<engine::SpriteRenderer> SpriteView;

    /// Grows, fades, then removes itself.
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerStay2D(engine::Collider2D* other) override;

    /// Clears what `other` belongs to, when it is something the clearer clears.
    void Clear(engine::Collider2D* other);

private:
    engine::Routine Sweep();
};

}  // namespace game
