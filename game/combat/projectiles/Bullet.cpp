#include "game/combat/projectiles/Bullet.h"

#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/app/GameTags.h"
#include "game/app/VornPool.h"
#include "game/combat/Character.h"
#include "game/combat/MainPart.h"
#include "game/combat/projectiles/BigBullet.h"
#include "game/combat/projectiles/RocketBullet.h"
#include "game/match/MatchQueries.h"

namespace game {

QV_COMPONENT(Bullet, engine::Behaviour) {
    f.Add("IsGrowSizeBullet", &Bullet::IsGrowSizeBullet)
        .Add("FromSize", &Bullet::FromSize)
        .Add("MaxSize", &Bullet::MaxSize)
        .Add("SpeedGrow", &Bullet::SpeedGrow)
        .Add("SpriteView", &Bullet::SpriteView)
        .Add("BulletExplo", &Bullet::BulletExplo)
        .Add("TimeAlive", &Bullet::TimeAlive)
        .Add("IsThrough", &Bullet::IsThrough)
        .Add("IsClear", &Bullet::IsClear)
        .Add("IsStun", &Bullet::IsStun);
}

void Bullet::Awake() {
    if (!SpriteView) SpriteView = GetComponentInChildren<engine::SpriteRenderer>(true);
}

void Bullet::SetInfo(MainPart* weaponParrent) {
    WeaponParrent = weaponParrent;
    // With no part, damage, side and speeds keep whatever they held before; SpawnSubBullets relies
    // on this and fills them in itself afterwards.
    if (weaponParrent) {
        _damage = weaponParrent->GetDamage();
        BulletSpeed = weaponParrent->GetButlletSpeed();
        const PartInfo& info = weaponParrent->PartInfo;
        _bulletAccel = info.BulletAccelSpeed;
        _bulletMaxSpeed = info.BulletMaxSpeed;
        _bulletMinSpeed = info.BulletMinSpeed;
        _side = info.EnemyTarget;
    }
    TimeLife = 0.0f;
    IsDestroy = false;
    _noSplit = false;
    if (IsGrowSizeBullet) {
        _size = FromSize;
        transform()->SetLocalScale({FromSize, FromSize, FromSize});
    }
}

bool Bullet::Step(float dt) {
    // Speed changes before the subclass moves the shot, so the move uses this frame's value. For
    // example, speed 5 with acceleration 10 over 0.1 s gives 6, and a maximum of 5.5 holds it at
    // 5.5. If both limits are 0, the shot stops.
    BulletSpeed = engine::Mathf::Clamp(BulletSpeed + _bulletAccel * dt, _bulletMinSpeed, _bulletMaxSpeed);
    TimeLife += dt;
    if (TimeLife > TimeAlive) {
        // Destruction is virtual, so a kind that bursts on removal also bursts here when it grows
        // too old.
        Destruction();
        return false;
    }
    if (IsGrowSizeBullet) {
        _size = std::min(_size + SpeedGrow * dt, MaxSize);
        transform()->SetLocalScale({_size, _size, _size});
    }
    // Also false for a shot already removed by a contact, so callers that test the result do not
    // move it.
    return !IsDestroy;
}

void Bullet::Update() { Step(engine::Time::deltaTime); }

namespace {
// Shots normally fly under a level object that neither turns nor scales. Then their world
// moves and turns are their local ones, which spares the parent's inverse per frame
// (the hot path: every projectile, every frame). Anything else takes the general path.
bool FlatParent(const engine::Transform* t) {
    // Only rotation and scale are checked, by exact comparison with the identity axes. The parent
    // may sit anywhere, since a shift does not change directions or distances.
    const engine::Transform* parent = t->parent();
    if (!parent) return true;
    const engine::Affine& m = parent->localToWorldMatrix();
    return m.cx.x == 1.0f && m.cx.y == 0.0f && m.cx.z == 0.0f && m.cy.x == 0.0f && m.cy.y == 1.0f && m.cy.z == 0.0f &&
           m.cz.x == 0.0f && m.cz.y == 0.0f && m.cz.z == 1.0f;
}
}  // namespace

void Bullet::MoveForward(float distance) {
    engine::Transform* t = transform();
    if (FlatParent(t)) {
        engine::Vector3 up = t->localRotation() * engine::Vector3{0.0f, 1.0f, 0.0f};
        // A negative y scale mirrors the shot, which the rotation alone does not show, so the
        // direction is reversed to follow the mirrored up axis.
        if (t->localScale().y < 0.0f) up = up * -1.0f;
        t->SetLocalPosition(t->localPosition() + up * distance);
        return;
    }
    t->SetPosition(t->position() + t->up() * distance);
}

void Bullet::TurnToward(engine::Vector3 point, float fraction) {
    engine::Transform* t = transform();
    const bool flat = FlatParent(t);
    const engine::Transform* parent = t->parent();
    const engine::Vector3 p =
        flat ? (parent ? parent->position() : engine::Vector3{}) + t->localPosition() : t->position();
    const float dx = point.x - p.x, dy = point.y - p.y;
    if (dx * dx + dy * dy < 1e-12f) return;
    fraction = engine::Mathf::Clamp01(fraction);
    const engine::Quaternion q = t->localRotation();
    if (flat && q.x == 0.0f && q.y == 0.0f) {
        // A turn about the screen normal only: the spherical interpolation between two such
        // rotations turns by the fraction of the signed angle between the current up axis
        // and the direction, the shorter way round.
        const float s = q.z, c = q.w;
        const float ux = -2.0f * s * c, uy = c * c - s * s;  // the current up axis
        const float half = 0.5f * fraction * std::atan2(ux * dy - uy * dx, ux * dx + uy * dy);
        const float sh = std::sin(half), ch = std::cos(half);
        float z = s * ch + c * sh, w = c * ch - s * sh;
        const float norm = 1.0f / std::sqrt(z * z + w * w);
        t->SetLocalRotation({0.0f, 0.0f, z * norm, w * norm});
        return;
    }
    // Counter-clockwise from the up axis, 0 to 360: the rotation that points up along the direction.
    float angle = std::atan2(dy, dx) * engine::Mathf::Rad2Deg - 90.0f;
    if (angle < 0.0f) angle += 360.0f;
    t->SetRotation(engine::Quaternion::Slerp(t->rotation(), engine::Quaternion::AroundZ(angle), fraction));
}

void Bullet::SpawnEffect(engine::Vector3 pos) {
    engine::GameObject* fx = VornPool::Spawn(BulletExplo.get(), transform()->parent());
    if (!fx) return;
    fx->transform()->SetPositionAndRotation(pos, engine::Quaternion::identity);
}

void Bullet::EplosionEff(engine::Transform* target) {
    if (!BulletExplo || IsDestroy || !target) return;
    SpawnEffect((transform()->position() + target->position()) * 0.5f);
}

void Bullet::EplosionEff(engine::Vector3 pos) {
    if (!BulletExplo || IsDestroy) return;
    SpawnEffect(pos);
}

void Bullet::Destruction() {
    if (IsDestroy) return;
    // Set before the object goes back to the pool, so a second contact or call for the same flight
    // returns early.
    IsDestroy = true;
    // Trailed shots too: a trail empties itself as its object is disabled and enabled.
    VornPool::Despawn(gameObject());
}

void Bullet::DestroyOutright() {
    if (IsDestroy) return;
    IsDestroy = true;
    engine::Destroy(gameObject());
}

void Bullet::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || IsDestroy) return;
    engine::GameObject* go = other->gameObject();
    // _side names who gets hurt, not who fired: MAIN_FIGHTER means the shot hurts the player's
    // ship. Other sides ignore contacts altogether.
    if (_side == IngameType::MAIN_FIGHTER) {
        HitAsEnemyShot(go);
    } else if (_side == IngameType::ENEMY) {
        HitAsPlayerShot(go);
    }
}

// A projectile that hurts the player: the ship, or the drone's bubble in front of it.
void Bullet::HitAsEnemyShot(engine::GameObject* other) {
    if (other->CompareTag(GameTags::PLAYER)) {
        IngameObject* ship = other->GetComponentInParent<Character>();
        if (!ship) ship = other->GetComponentInParent<IngameObject>();
        if (ship) ship->OnHit(_damage, false);
        EplosionEff(other->transform());
        if (!IsThrough) Destruction();
    } else if (other->CompareTag(GameTags::BULLETPROOF_SHIELD)) {
        if (auto* shield = other->GetComponentInParent<IngameObject>()) shield->OnHit(_damage, false);
        EplosionEff(transform()->position());
        if (!IsThrough) Destruction();
    }
}

// A projectile that hurts enemies: enemies, boss parts, enemy projectiles, meteorites.
void Bullet::HitAsPlayerShot(engine::GameObject* other) {
    // A player projectile whose part is gone still flies, but deals no damage.
    MainPart* weapon = WeaponParrent.IsAlive() ? WeaponParrent.get() : nullptr;

    if (other->CompareTag(GameTags::ENEMY)) {
        auto* enemy = other->GetComponentInParent<Character>();
        if (!enemy || !MatchQueries::IsEnemy(enemy)) return;
        if (IsClear && enemy->CharacterInfo.CharacterType == CharacterType::ENEMY_SMALL) {
            enemy->OnHit(enemy->CurrentHearth + 1.0f, false);
        } else if (weapon) {
            enemy->OnHit(_damage, false);
        }
        if (weapon && enemy->IsInsideCamera()) EplosionEff(other->transform());
        if (!IsThrough) Destruction();
        if (IsStun && weapon) {
            const PartInfo& info = weapon->PartInfo;
            MatchQueries::StunEnemy(enemy, info.Value3 + info.IncreaseValue3 * static_cast<float>(weapon->PartLevel));
        }
        return;
    }
    if (other->CompareTag(GameTags::ENEMY_MAIN_PART)) {
        auto* part = other->GetComponent<CharacterPart>();
        if (weapon && part) {
            part->OnHit(_damage, false);
            if (part->IsInsideCamera()) EplosionEff(other->transform());
        }
        if (!IsThrough) Destruction();
        return;
    }
    if (other->CompareTag(GameTags::PROJECTILE)) {
        if (IsClear) {
            if (auto* shot = other->GetComponent<Bullet>(); shot && shot->Side() == IngameType::MAIN_FIGHTER) {
                shot->EplosionEff(transform());
                shot->RemoveWithoutSplit();
                return;
            }
            if (auto* rocket = other->GetComponent<RocketBullet>()) {
                rocket->EplosionEff(transform());
                rocket->Destruction();
                return;
            }
        }
        if (auto* big = other->GetComponent<BigBullet>(); big && !big->IsDestroy) {
            big->EplosionEff(transform());
            big->SpawnSubButllet();
            big->Destruction();
        }
        return;
    }
    if (other->CompareTag(GameTags::METEORITE)) {
        auto* meteorite = other->GetComponent<IngameObject>();
        if (!meteorite) return;
        if (IsClear) {
            MatchQueries::ClearMeteorite(meteorite);
            return;
        }
        meteorite->OnHit(_damage, false);
        EplosionEff(other->transform());
        if (!IsThrough) Destruction();
    }
}

void Bullet::SpawnSubBullets(const engine::GameObject* subTemplate, const engine::Sprite* sprite, int count, int start,
                             int step) {
    if (IsDestroy || _noSplit || !subTemplate || count <= 0) return;
    MainPart* weapon = WeaponParrent.IsAlive() ? WeaponParrent.get() : nullptr;
    const engine::Vector3 pos = transform()->position();
    engine::Transform* parent = transform()->parent();
    const int order = SpriteView ? SpriteView->sortingOrder : 0;
    const float share = (weapon ? weapon->GetDamage() : _damage) / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        engine::GameObject* go = VornPool::Spawn(subTemplate, parent);
        if (!go) return;
        go->transform()->SetPositionAndRotation(pos, engine::Quaternion::AroundZ(static_cast<float>(start + step * i)));
        auto* sub = go->GetComponent<Bullet>();
        if (!sub) {
            engine::Log::Error("Bullet: the sub-projectile template '" + subTemplate->name + "' has no Bullet");
            VornPool::Despawn(go);
            return;
        }
        if (engine::SpriteRenderer* view = sub->SpriteView.get()) {
            if (sprite) view->sprite = sprite;
            view->sortingOrder = order;
        }
        sub->SetInfo(weapon);
        if (!weapon) {
            // The turret is gone: the pieces fly and hurt as their parent was launched.
            sub->_side = _side;
            sub->BulletSpeed = BulletSpeed;
            sub->_bulletAccel = _bulletAccel;
            sub->_bulletMaxSpeed = _bulletMaxSpeed;
            sub->_bulletMinSpeed = _bulletMinSpeed;
        }
        sub->_damage = share;
    }
}

void Bullet::RemoveWithoutSplit() {
    // Stays set until the next SetInfo, and must be set before Destruction, where a bursting kind
    // spawns its pieces.
    _noSplit = true;
    Destruction();
}

}  // namespace game
