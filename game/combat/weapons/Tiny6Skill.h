// Tiny6Skill: the sixth sub ship's periodic beam, from level 10. It runs a 6 s cycle:
// off for 3 s, then a beam straight up that opens over 0.3 s and burns 3 s, hitting
// every enemy on its line five times per fire interval for a fifth of the part's damage
// × projectile count, with the hit effect; when the cycle restarts it closes over 0.3 s.
//
// What must stay true: the cycle runs whenever the part qualifies, independent of the
// weapon's volleys; the beam hits only while the owner shoots; a part below level 10
// shows no beam.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {
class GameObject;
class LineRenderer;
class Transform;
}  // namespace engine

namespace game {

class MainPart;

class Tiny6Skill : public engine::Behaviour {
public:
    engine::Ref<engine::LineRenderer> Line;
    engine::Ref<engine::Transform> LaserHit;
    engine::Ref<engine::Transform> LaserStart;
    engine::Ref<engine::GameObject> EffectHit;
    /// The sub ship's part.
    engine::Ref<game::MainPart> WeaponParent;
    /// Game time of the next hit.
    float _nextFire = 0.0f;
    /// Position in the 6 s cycle.
    float _timeFire = 0.0f;
    /// Full width of the beam.
    float NormalWidth = 0.4f;
    float _textureScrollSpeed = 6.0f;
    float _textureLengthScale = 3.0f;

    /// Takes the part above it when none is authored.
    void Awake() override;
    void Update() override;
    void OnDisable() override;

    /// Width of the opening beam at cycle time `timeFire` (≥ 3 s).
    float OpeningWidth(float timeFire) const;
    /// Width of the closing beam at cycle time `timeFire` (< 3 s); ≤ 0 when closed.
    float ClosingWidth(float timeFire) const;

    static constexpr float CYCLE = 6.0f;
    static constexpr float OFF_TIME = 3.0f;
    static constexpr float OPEN_TIME = 0.3f;
    static constexpr float RANGE = 50.0f;
    static constexpr int MIN_LEVEL = 10;
    /// Hits per fire interval, and the share of damage × projectile count of each.
    static constexpr int HITS_PER_INTERVAL = 5;

private:
    void Hide();
    void HidePoints();
    std::vector<engine::RaycastHit2D> _hits;
};

}  // namespace game
