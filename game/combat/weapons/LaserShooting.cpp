#include "game/combat/weapons/LaserShooting.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/LineRenderer.h"
#include "game/app/GameLayers.h"
#include "game/app/VornPool.h"
#include "game/combat/Character.h"
#include "game/combat/MainPart.h"
#include "game/combat/weapons/BeamLine.h"

namespace game {

QV_COMPONENT(LaserShooting, CharacterShooting) {
    f.Add("Line", &LaserShooting::Line)
        .Add("LaserHit", &LaserShooting::LaserHit)
        .Add("LaserStart", &LaserShooting::LaserStart)
        .Add("EffectHit", &LaserShooting::EffectHit)
        .Add("BeginSize", &LaserShooting::BeginSize)
        .Add("IncreaseSize", &LaserShooting::IncreaseSize)
        .Add("_textureScrollSpeed", &LaserShooting::_textureScrollSpeed)
        .Add("_textureLengthScale", &LaserShooting::_textureLengthScale);
}

namespace {
// A collider without a Character counts as not small, so it ends the beam like a larger enemy.
bool IsSmallEnemy(const engine::Collider2D* collider) {
    const auto* enemy = collider ? collider->GetComponent<Character>() : nullptr;
    return enemy && enemy->CharacterInfo.CharacterType == CharacterType::ENEMY_SMALL;
}
}  // namespace

int LaserShooting::EnemyMask() { return 1 << GameLayers::ENEMY; }

// With the default sizes one projectile gives 0.4 and four give 0.7.
float LaserShooting::BeamWidth(int a) const { return BeginSize + static_cast<float>(a) * 0.5f * IncreaseSize; }

void LaserShooting::UpdateWidth() { BeamLine::SetWidth(Line.get(), BeamWidth(GetBulletAmount())); }

// The part is dereferenced without a check of its own, so IsSubShip has to come first and be false
// when there is no part. Level 9 still stops at the first enemy; level 10 does not.
bool LaserShooting::StopsAtAnyEnemy() const { return IsSubShip(4) && WeaponParent->PartLevel < 10; }

void LaserShooting::Setup(MainPart* weaponParent, Character* characterParent) {
    CharacterShooting::Setup(weaponParent, characterParent);
    UpdateWidth();
}

void LaserShooting::OnStartShoot() {
    CharacterShooting::OnStartShoot();
    UpdateWidth();
}

// The muzzle is ignored and the ray starts at the weapon itself, so each further muzzle repeats
// the full damage along the same line. Damage is not shared out: 10 per projectile with three
// projectiles deals 30 to every target reached.
void LaserShooting::MakeAShot(engine::Transform*, int) {
    const MainPart* part = WeaponParent.get();
    Character* owner = Owner();
    if (!part || !owner) return;
    const float damage = part->GetDamage() * static_cast<float>(GetBulletAmount());
    const engine::Vector3 from = transform()->position();
    const engine::Vector3 up = transform()->up();
    engine::Physics2D::RaycastAll({from.x, from.y}, {up.x, up.y}, DAMAGE_RANGE, EnemyMask(), _hits);
    const bool stopAtAny = StopsAtAnyEnemy();
    // Relies on the hits being ordered nearest first. For small, small, large, small, the first
    // three are hurt and the last is spared; when stopping at any enemy, only the first is.
    for (const engine::RaycastHit2D& hit : _hits) {
        auto* target = hit.collider ? hit.collider->GetComponent<IngameObject>() : nullptr;
        if (!target) continue;
        if (engine::GameObject* fx = VornPool::Spawn(EffectHit.get(), owner->transform()->parent())) {
            // The target's position is read before OnHit has a chance to change it. The effect
            // sits on the beam's x with a little scatter, 0.3 below the target's centre.
            const float x = from.x + engine::Random::Range(-0.15f, 0.15f);
            fx->transform()->SetPositionAndRotation({x, target->transform()->position().y - 0.3f, 0},
                                                    engine::Quaternion::identity);
        }
        target->OnHit(damage, false);
        if (!IsSmallEnemy(hit.collider) || stopAtAny) break;
    }
}

void LaserShooting::HideBeam() {
    BeamLine::ShowPoint(LaserStart.get(), false);
    BeamLine::ShowPoint(LaserHit.get(), false);
    BeamLine::Show(Line.get(), false);
}

void LaserShooting::Update() {
    CharacterShooting::Update();
    engine::Transform* start = LaserStart.get();
    engine::Transform* end = LaserHit.get();
    if (!OwnerShoots() || !start || !end) {
        HideBeam();
        return;
    }
    BeamLine::ShowPoint(start, true);
    BeamLine::ShowPoint(end, true);
    const engine::Vector3 from = start->position();
    const engine::Vector3 up = transform()->up();
    // The drawn beam stops where the damage stops: a main-ship beam shows through the
    // small enemies it burns and ends on the first larger one, not beyond it.
    const MainPart* part = WeaponParent.get();
    const bool passesSmall = part && part->PartInfo.PartType == PartType::MAIN && !StopsAtAnyEnemy();
    engine::Physics2D::RaycastAll({from.x, from.y}, {up.x, up.y}, DRAW_RANGE, EnemyMask(), _hits);
    const engine::RaycastHit2D* stop = nullptr;
    for (const engine::RaycastHit2D& hit : _hits) {
        if (!hit.collider || !hit.collider->GetComponent<IngameObject>()) continue;
        if (passesSmall && IsSmallEnemy(hit.collider)) continue;
        stop = &hit;
        break;
    }
    if (stop) {
        end->SetPosition({stop->point.x, stop->point.y, from.z});
    } else {
        end->SetPosition(from + up * DRAW_RANGE);
    }
    BeamLine::Draw(Line.get(), from, end->position(), _textureLengthScale, _textureScrollSpeed,
                   engine::Time::deltaTime);
}

}  // namespace game
