// Drone: a companion picked up during a match. It follows the ship (up and to its
// left), flies to coins and power-ups on screen and, when it hunts (IsAutoFindEnemy),
// to a point below the strongest enemy; its weapon parts fire with the ship as their
// owner, so they use the player's power level and super mode. A drone may link itself
// to the ship with two scrolling lines and may carry a bubble over the ship that soaks
// up enemy fire (BulletproofShield). It leaves when its lifetime runs out, when its
// bubble breaks or when another drone arrives: it stops firing, flies up off the
// screen (to LEAVE_Y) in LEAVE_TIME seconds and is destroyed.
//
// Lifetime and bubble come from the first drone part with the drone's level:
// bubble points = Value1 + IncreaseValue1 × Level, lifetime = Value2 + IncreaseValue2 × Level.
//
// What must stay true: a leaving drone never fires, collects or leaves twice; the lines
// and bubble are drawn only while the ship exists; a steady frame allocates nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "game/combat/IngameObject.h"

namespace engine {
class LineRenderer;
class Transform;
}  // namespace engine

namespace game {

class BulletproofShield;
class Character;
class MainPart;

class Drone : public IngameObject {
public:
    /// Where the drone rests relative to the ship when it has no target.
    static constexpr engine::Vector3 REST_OFFSET{-2.0f, 1.0f, 0.0f};
    /// A hunting drone keeps this far below its target.
    static constexpr float HUNT_DROP = 3.0f;
    /// Close enough to its destination to stop.
    static constexpr float ARRIVE_DISTANCE = 0.3f;
    /// Height and time of the flight off the screen when it leaves.
    static constexpr float LEAVE_Y = 8.0f;
    static constexpr float LEAVE_TIME = 1.5f;

    /// Units per second.
    float Speed = 1.0f;
    /// Draw the two linking lines.
    bool IsConnectPlayer = false;
    /// Hunt the strongest enemy.
    bool IsAutoFindEnemy = false;
    engine::Ref<engine::LineRenderer> LineConnect1;
    engine::Ref<engine::LineRenderer> LineConnect2;
    /// Markers at the lines' ends.
    engine::Ref<engine::Transform> Start1;
    engine::Ref<engine::Transform> Start2;
    /// The drone's weapon parts; the first carries its lifetime and bubble values.
    std::vector<engine::Ref<game::MainPart>> MainParts;
    /// The ship it follows.
    engine::Ref<game::Character> ChaPa;
    /// What it flies to: a pickup, or (hunting) an enemy or one of its parts.
    engine::Ref<engine::Transform> _target;
    /// The target is an enemy (the drone keeps below it) rather than a pickup.
    bool _targetIsEnemy = false;
    /// Optional bubble over the ship.
    engine::Ref<game::BulletproofShield> PlayerShield;
    int32_t Level = 0;
    float _timeAlive = 0.0f;
    /// The target search's timer.
    float _timeUD = 0.0f;
    float _textureScrollSpeed = 0.5f;
    float _textureLengthScale = 2.0f;

    /// Binds the drone and its parts to `ship` and sets its lifetime and bubble.
    void Setup(game::Character* ship);
    /// Binds it to a reassembled ship, keeping what is left of its lifetime and bubble.
    void Rebind(game::Character* ship);
    void Update() override;
    /// Leaves: stops firing, hides its bubble and link, flies up and is destroyed.
    void Leave();

    /// This frame's destination (before moving).
    engine::Vector3 Destination() const;

private:
    void DrawLinks(engine::Vector3 ship, engine::Vector3 self);
    void FindTarget();
    engine::Transform* ShipTransform() const;
};

}  // namespace game
