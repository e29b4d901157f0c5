// LaserShooting: the player's continuous beam. Each frame the owner shoots, the beam
// is drawn from LaserStart up to the first enemy in its way, at most DRAW_RANGE long
// (main-ship beams show through the small enemies they burn and end on the first larger
// one); each volley damages along a ray DAMAGE_RANGE long for the part's damage ×
// projectile count: through every small enemy, stopping at the first larger one (sub
// ship 4 below level 10 stops at the first enemy of any kind). The beam widens with the
// projectile count.
//
// What must stay true: the beam searches the "Enemy" layer only; ray hits on objects
// that are not in-play objects are skipped; a steady frame allocates nothing.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/RaycastHit2D.h"
#include "game/combat/weapons/CharacterShooting.h"

namespace engine {
class GameObject;
class LineRenderer;
class Transform;
}  // namespace engine

namespace game {

class LaserShooting : public CharacterShooting {
public:
    engine::Ref<engine::LineRenderer> Line;
    engine::Ref<engine::Transform> LaserHit;
    engine::Ref<engine::Transform> LaserStart;
    /// Spawned where the volley's ray hits.
    engine::Ref<engine::GameObject> EffectHit;
    float BeginSize = 0.3f;
    float IncreaseSize = 0.2f;
    float _textureScrollSpeed = 6.0f;
    float _textureLengthScale = 3.0f;

    /// The base setup, then the beam's width.
    void Setup(game::MainPart* weaponParent, game::Character* characterParent) override;
    /// The cadence, then the beam drawn (or hidden while the owner holds fire).
    void Update() override;
    /// The shoot callback, then the beam's width.
    void OnStartShoot() override;
    /// The volley's damage along the ray.
    void MakeAShot(engine::Transform* gun, int indexGun) override;

    /// Width of the beam for `a` projectiles: BeginSize + a × 0.5 × IncreaseSize.
    float BeamWidth(int a) const;
    /// Length of the damaging ray and of the drawn beam, in world units.
    static constexpr float DAMAGE_RANGE = 50.0f;
    static constexpr float DRAW_RANGE = 20.0f;

protected:
    /// The part is sub ship 4 below level 10 (its beam stops at anything).
    bool StopsAtAnyEnemy() const;
    /// The layer mask of the "Enemy" layer.
    static int EnemyMask();
    void UpdateWidth();
    void HideBeam();
    /// Hits of the last ray cast, reused.
    std::vector<engine::RaycastHit2D> _hits;
};

}  // namespace game
