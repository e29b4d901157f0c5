#include "game/combat/projectiles/RocketBullet.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider2D.h"
#include "game/app/GameTags.h"
#include "game/app/VornPool.h"
#include "game/combat/Character.h"
#include "game/match/MatchQueries.h"

namespace game {

QV_COMPONENT(RocketBullet, BaseController) {
    f.Add("PartInfo", &RocketBullet::PartInfo)
        .Add("BulletExplo", &RocketBullet::BulletExplo)
        .Add("TimeAlive", &RocketBullet::TimeAlive);
}

void RocketBullet::SetInfo(int level) {
    // Level raises the starting speed only: 5 with an increase of 0.5 at level 4 gives 7. The
    // limits apply from the first Update on.
    BulletSpeed = PartInfo.BulletSpeed + PartInfo.BulletIncreaseSpeed * static_cast<float>(level);
    _bulletAccel = PartInfo.BulletAccelSpeed;
    _bulletMinSpeed = PartInfo.BulletMinSpeed;
    _bulletMaxSpeed = PartInfo.BulletMaxSpeed;
    TimeLife = 0.0f;
    _level = level;
    IsDestroy = false;
}

float RocketBullet::GetDamage() const {
    // With Damage 10 and IncreaseDamage 2, level 3 deals 16 and level 0 the plain 10.
    return PartInfo.IncreaseDamage * static_cast<float>(_level) + static_cast<float>(PartInfo.Damage);
}

void RocketBullet::Update() {
    const float dt = engine::Time::deltaTime;
    BulletSpeed = engine::Mathf::Clamp(BulletSpeed + _bulletAccel * dt, _bulletMinSpeed, _bulletMaxSpeed);
    TimeLife += dt;
    if (TimeLife > TimeAlive) {
        Destruction();
        return;
    }
    engine::Transform* t = transform();
    t->SetPosition(t->position() - t->up() * (BulletSpeed * dt));
}

void RocketBullet::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || IsDestroy || PartInfo.EnemyTarget != IngameType::MAIN_FIGHTER) return;
    engine::GameObject* go = other->gameObject();
    if (go->CompareTag(GameTags::PLAYER)) {
        IngameObject* ship = go->GetComponentInParent<Character>();
        if (!ship) ship = go->GetComponentInParent<IngameObject>();
        if (ship) ship->OnHit(GetDamage(), false);
        EplosionEff(go->transform());
        Destruction();
        MatchQueries::ShakeCamera(SHAKE_FORCE);
    } else if (go->CompareTag(GameTags::BULLETPROOF_SHIELD)) {
        if (auto* shield = go->GetComponentInParent<IngameObject>()) shield->OnHit(GetDamage(), false);
        EplosionEff(transform()->position());
        Destruction();
    }
}

void RocketBullet::EplosionEff(engine::Transform* target) {
    if (!target) return;
    // A rocket at y = 1 and a target at y = -3 put the effect at y = -1.
    EplosionEff((transform()->position() + target->position()) * 0.5f);
}

void RocketBullet::EplosionEff(engine::Vector3 pos) {
    if (!BulletExplo || IsDestroy) return;
    engine::GameObject* fx = VornPool::Spawn(BulletExplo.get(), transform()->parent());
    if (fx) fx->transform()->SetPositionAndRotation(pos, engine::Quaternion::identity);
}

void RocketBullet::Destruction() {
    if (IsDestroy) return;
    // Set before the object is destroyed, so a contact reported after this point is ignored.
    IsDestroy = true;
    engine::Destroy(gameObject());
}

}  // namespace game
