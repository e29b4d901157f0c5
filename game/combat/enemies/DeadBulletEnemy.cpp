/*
 * Fires a ring of bullets from the enemy's position and then hands over to Enemy::Destruction.
 * Each bullet comes from the pool, is placed under the enemy's parent and takes its info and
 * damage from the first entry of MainParts.
 */
#include "game/combat/enemies/DeadBulletEnemy.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/app/VornPool.h"
#include "game/combat/MainPart.h"
#include "game/combat/projectiles/Bullet.h"

namespace game {

QV_COMPONENT(DeadBulletEnemy, Enemy) {
    f.Add("BulletSprite", &DeadBulletEnemy::BulletSprite)
        .Add("BulletTemplate", &DeadBulletEnemy::BulletTemplate)
        .Add("BulletNum", &DeadBulletEnemy::BulletNum);
}

void DeadBulletEnemy::Destruction() {
    // Enemy::Destruction sets the destroyed flag only after the ring is out, so this check is what
    // keeps a repeated call from firing a second one.
    if (IsDestroyed()) return;
    SpawnButllet();
    Enemy::Destruction();
}

void DeadBulletEnemy::SpawnButllet() {
    // Also keeps the division below from dividing by zero.
    if (BulletNum <= 0) return;
    const int start = engine::Random::Range(0, 360);
    // Whole degrees: 10 bullets stand 36 apart; 7 stand 51 apart, with a last gap of 54.
    const int step = 360 / BulletNum;
    const engine::Vector3 at = transform()->position();
    for (int i = 0; i < BulletNum; ++i) CreateBullet(at, static_cast<float>(start + step * i));
}

void DeadBulletEnemy::CreateBullet(engine::Vector3 pos, float rot) {
    const engine::GameObject* prototype = BulletTemplate.get();
    MainPart* part = MainParts.empty() ? nullptr : MainParts.front().get();
    if (!prototype || !part) return;
    engine::GameObject* go = VornPool::Spawn(prototype, transform()->parent());
    if (!go) return;
    go->transform()->SetPositionAndRotation(pos, engine::Quaternion::AroundZ(rot));
    Bullet* bullet = go->GetComponent<Bullet>();
    if (!bullet) return;
    if (BulletSprite) {
        if (engine::SpriteRenderer* view = bullet->SpriteView.get()) view->sprite = BulletSprite;
    }
    bullet->SetInfo(part);
    // Written after SetInfo, so this damage stands whatever SetInfo stored.
    bullet->_damage = part->GetDamage();
}

}  // namespace game
