#include "game/combat/weapons/Tiny6Skill.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/LineRenderer.h"
#include "game/app/GameLayers.h"
#include "game/combat/Character.h"
#include "game/combat/MainPart.h"
#include "game/combat/weapons/BeamLine.h"

namespace game {

QV_COMPONENT(Tiny6Skill, engine::Behaviour) {
    f.Add("Line", &Tiny6Skill::Line)
        .Add("LaserHit", &Tiny6Skill::LaserHit)
        .Add("LaserStart", &Tiny6Skill::LaserStart)
        .Add("EffectHit", &Tiny6Skill::EffectHit)
        .Add("WeaponParent", &Tiny6Skill::WeaponParent)
        .Add("NormalWidth", &Tiny6Skill::NormalWidth)
        .Add("_textureScrollSpeed", &Tiny6Skill::_textureScrollSpeed)
        .Add("_textureLengthScale", &Tiny6Skill::_textureLengthScale);
}

float Tiny6Skill::OpeningWidth(float timeFire) const {
    // Zero at 3 s, half width (0.2 of 0.4) at 3.15 s, and capped at full width from 3.3 s.
    return std::min(NormalWidth, NormalWidth * (timeFire - OFF_TIME) / OPEN_TIME);
}

float Tiny6Skill::ClosingWidth(float timeFire) const {
    // Full width at 0, half at 0.15 s, zero at 0.3 s. Later times give negative widths, so a beam
    // whose owner stops shooting while it burns vanishes at once instead of narrowing.
    return std::min(NormalWidth, NormalWidth * (1.0f - timeFire / OPEN_TIME));
}

void Tiny6Skill::HidePoints() {
    BeamLine::ShowPoint(LaserStart.get(), false);
    BeamLine::ShowPoint(LaserHit.get(), false);
}

void Tiny6Skill::Hide() {
    BeamLine::Show(Line.get(), false);
    HidePoints();
}

void Tiny6Skill::Awake() {
    // A part that is already set is kept.
    if (!WeaponParent) WeaponParent = GetComponentInParent<MainPart>();
}

void Tiny6Skill::OnDisable() { Hide(); }

void Tiny6Skill::Update() {
    const float dt = engine::Time::deltaTime;
    _timeFire += dt;
    if (_timeFire >= CYCLE) _timeFire = 0.0f;

    MainPart* part = WeaponParent.get();
    if (!part || part->PartLevel < MIN_LEVEL) {
        Hide();
        return;
    }
    const Character* owner = part->Character.IsAlive() ? part->Character.get() : nullptr;
    engine::LineRenderer* line = Line.get();
    const engine::Transform* start = LaserStart.get();
    const engine::Transform* end = LaserHit.get();

    if (owner && owner->IsShoot && _timeFire >= OFF_TIME) {
        transform()->SetRotation(engine::Quaternion::identity);
        BeamLine::ShowPoint(LaserStart.get(), true);
        BeamLine::ShowPoint(LaserHit.get(), true);
        BeamLine::SetWidth(line, OpeningWidth(_timeFire));
        if (start && end)
            BeamLine::Draw(line, start->position(), end->position(), _textureLengthScale, _textureScrollSpeed, dt);
        const float now = engine::Time::levelTime;
        if (now >= _nextFire) {
            const float damage =
                part->GetDamage() * static_cast<float>(part->GetBulletAmount()) / static_cast<float>(HITS_PER_INTERVAL);
            const engine::Vector3 from = transform()->position();
            const engine::Vector3 up = transform()->up();
            engine::Physics2D::RaycastAll({from.x, from.y}, {up.x, up.y}, RANGE, 1 << GameLayers::ENEMY, _hits);
            for (const engine::RaycastHit2D& hit : _hits) {
                if (auto* target = hit.collider ? hit.collider->GetComponent<IngameObject>() : nullptr)
                    target->OnHit(damage, EffectHit.get());
            }
            _nextFire = now + part->GetFireRate() / static_cast<float>(HITS_PER_INTERVAL);
        }
        return;
    }
    const float width = ClosingWidth(_timeFire);
    if (width <= 0.0f) {
        BeamLine::Show(line, false);
    } else if (line && line->enabled()) {
        BeamLine::SetWidth(line, width);
        if (start && end)
            BeamLine::Draw(line, start->position(), end->position(), _textureLengthScale, _textureScrollSpeed, dt);
    }
    HidePoints();
}

}  // namespace game
