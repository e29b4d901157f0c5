// Tiny6Skill: the sixth sub ship's periodic beam, from level MIN_LEVEL. It runs a cycle
// of CYCLE seconds: off for OFF_TIME, then a beam straight up that opens over OPEN_TIME
// and burns to the end of the cycle, hitting every enemy on its line (up to RANGE away)
// HITS_PER_INTERVAL times per fire interval, each hit for 1 / HITS_PER_INTERVAL of the
// part's damage × projectile count, with the hit effect; when the cycle restarts it
// closes over OPEN_TIME.
//
// What must stay true: the cycle runs whenever the part qualifies, independent of the
// weapon's volleys; the beam hits only while the owner shoots; a part below MIN_LEVEL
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
    /// Position in the cycle, seconds from 0 to CYCLE.
    float _timeFire = 0.0f;
    /// Full width of the beam.
    float NormalWidth = 0.4f;
    float _textureScrollSpeed = 6.0f;
    float _textureLengthScale = 3.0f;

    /// Takes the part above it when none is authored.
    void Awake() override;
    void Update() override;
    void OnDisable() override;

    /// Width of the opening beam at cycle time `timeFire` (≥ OFF_TIME).
    float OpeningWidth(float timeFire) const;
    /// Width of the closing beam at cycle time `timeFire` (< OFF_TIME); ≤ 0 when closed.
    float ClosingWidth(float timeFire) const;

    /// Seconds of the cycle, of its beamless start, and of the beam's opening and closing.
    static constexpr float CYCLE = 6.0f;
    static constexpr float OFF_TIME = 3.0f;
    static constexpr float OPEN_TIME = 0.3f;
    /// Reach of the beam, world units.
    static constexpr float RANGE = 50.0f;
    /// The lowest part level with the beam.
    static constexpr int MIN_LEVEL = 10;
    /// Hits per fire interval, and the share of damage × projectile count of each.
    static constexpr int HITS_PER_INTERVAL = 5;

private:
    void Hide();
    void HidePoints();
    std::vector<engine::RaycastHit2D> _hits;
};

}  // namespace game
