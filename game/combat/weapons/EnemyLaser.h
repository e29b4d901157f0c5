// EnemyLaser: an enemy's laser beam; either the alternate volley of a weapon or one of
// the beams of an EnemyLaserShooting. During the second before it fires it shows as a
// thin, faint warning line (BeginSize, alpha 0.3) with its trigger off; a second later
// it turns opaque and ShootSize wide; when it fires its trigger goes on for
// TimeDelay + TimeShoot seconds, then it hides. A player's ship inside the beam is hurt
// for twice the part's damage at most once every COOL_DOWN seconds.
#pragma once

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/combat/weapons/SecondShooting.h"

namespace engine {
class Collider2D;
class GameObject;
class LineRenderer;
class Transform;
}  // namespace engine

namespace game {

class MainPart;

class EnemyLaser : public game::SecondShooting {
public:
    /// The part whose damage the beam deals.
    engine::Ref<game::MainPart> MainPart;
    engine::Ref<engine::LineRenderer> Line;
    engine::Ref<engine::Transform> LaserHit;
    engine::Ref<engine::Transform> LaserStart;
    /// Width while warning and while firing.
    float BeginSize = 0.5f;
    float ShootSize = 1.0f;
    engine::Ref<engine::GameObject> LaserStartEffect;
    /// The contact cool-down, seconds.
    float _time = 0.0f;
    float _textureScrollSpeed = 6.0f;
    float _textureLengthScale = 3.0f;

    /// Finds the beam's own trigger, and the part above it when none is authored.
    void Awake() override;
    void OnPrepare(bool isSound) override;
    void OnShoot() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerStay2D(engine::Collider2D* other) override;

    /// Seconds between two hits on the ship.
    static constexpr float COOL_DOWN = 0.5f;

private:
    engine::Routine Arm(bool isSound);
    void Burn(engine::Collider2D* other);
    void SetLook(float width, float alpha);
    engine::Ref<engine::Collider2D> _trigger;
};

}  // namespace game
