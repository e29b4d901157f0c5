#include "game/combat/weapons/LightningShooting.h"

#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "game/combat/Character.h"
#include "game/combat/MainPart.h"
#include "game/combat/weapons/BeamLine.h"

namespace game {

QV_COMPONENT(LightningShooting, LaserShooting) {}

engine::Vector3 LightningShooting::BoltEnd(const IngameObject* target) const {
    const engine::Vector3 p = target->transform()->position();
    // Only x and y are jittered, so the bolt's end stays at the target's depth.
    return {p.x + engine::Random::Range(-JITTER, JITTER), p.y + engine::Random::Range(-JITTER, JITTER), p.z};
}

void LightningShooting::ClearBolt() {
    _bolt = false;
    BeamLine::Show(Line.get(), false);
}

void LightningShooting::MakeAShot(engine::Transform*, int) {
    UpdateWidth();
    const MainPart* part = WeaponParent.get();
    engine::Transform* start = LaserStart.get();
    engine::Transform* end = LaserHit.get();
    IngameObject* target = FindWeakEnemy(false);
    iOb = target;
    if (!target || !part) {
        ClearBolt();
        if (start && end) end->SetPosition(start->position() + transform()->up() * DRAW_RANGE);
        return;
    }
    const int a = GetBulletAmount();
    const float damage = part->GetDamage() * static_cast<float>(a);
    // Drawn once per strike, so the bolt's end and the chain's centre are the same jittered point.
    const engine::Vector3 tip = BoltEnd(target);
    if (end) end->SetPosition(tip);
    if (start) BeamLine::Draw(Line.get(), start->position(), tip, _textureLengthScale, _textureScrollSpeed, 0.0f);
    _bolt = true;
    _timeShot = 0.0f;
    target->OnHit(damage, false);
    if (IsSubShip(2) && part->PartLevel >= 10) {
        static std::vector<Character*> s_near;  // reused: chaining allocates nothing once warm
        FindNearEnemy(tip, CHAIN_RADIUS, s_near);
        for (Character* enemy : s_near) {
            // The main target has already taken its hit above and must not be hit twice.
            if (enemy != target) enemy->OnHit(damage, EffectHit.get());
        }
    }
}

void LightningShooting::Update() {
    // The volley clock only: the bolt below replaces the laser's beam.
    CharacterShooting::Update();  // NOLINT(bugprone-parent-virtual-call)
    if (!OwnerShoots() || !_bolt || _timeShot >= BOLT_TIME) {
        if (_bolt) ClearBolt();
        return;
    }
    const float dt = engine::Time::deltaTime;
    _timeShot += dt;
    engine::Transform* start = LaserStart.get();
    engine::Transform* end = LaserHit.get();
    if (!start || !end) return;
    if (const IngameObject* target = iOb.IsAlive() ? iOb.get() : nullptr) end->SetPosition(BoltEnd(target));
    BeamLine::Draw(Line.get(), start->position(), end->position(), _textureLengthScale, _textureScrollSpeed, dt);
}

}  // namespace game
