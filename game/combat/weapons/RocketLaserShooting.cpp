#include "game/combat/weapons/RocketLaserShooting.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "game/app/AudioVocabulary.h"
#include "game/combat/projectiles/Bullet.h"

namespace game {

QV_COMPONENT(RocketLaserShooting, CharacterShooting) {
    f.Add("Gun", &RocketLaserShooting::Gun)
        .Add("Laser", &RocketLaserShooting::Laser)
        .Add("DelayBullet", &RocketLaserShooting::DelayBullet);
}

void RocketLaserShooting::Setup(MainPart* weaponParent, Character* characterParent) {
    CharacterShooting::Setup(weaponParent, characterParent);
    if (const engine::Transform* barrel = Gun.get()) OrigilGunPos = barrel->localPosition();
    if (engine::GameObject* beam = Laser.get()) beam->SetActive(false);
}

void RocketLaserShooting::MakeAShot(engine::Transform* gun, int) {
    const int a = GetBulletAmount();
    // Leaves before the beam is lit, since only a last shot puts it out.
    if (a <= 0) return;
    if (engine::GameObject* beam = Laser.get()) beam->SetActive(true);
    const engine::Ref<engine::Transform> muzzle(gun);
    for (int i = 0; i < a; ++i) StartCoroutine(Shot(muzzle, i, i == a - 1));
}

engine::Routine RocketLaserShooting::Shot(engine::Ref<engine::Transform> gun, int index, bool last) {
    co_await engine::WaitForSeconds(AIM_TIME);
    engine::Transform* g = gun.get();
    if (!g) co_return;
    const float r = AimAngle(transform()->position(), g->position());
    if (index > 0) co_await engine::WaitForSeconds(DelayBullet * static_cast<float>(index));
    g = gun.get();
    if (!g) co_return;
    if (engine::Transform* barrel = Gun.get()) {
        engine::Sequence::Create()
            .Append(engine::DOLocalMoveY(barrel, OrigilGunPos.y + RECOIL, RECOIL_TIME))
            .Append(engine::DOLocalMoveY(barrel, OrigilGunPos.y, RECOIL_TIME))
            .SetTarget(barrel);
    }
    Bullet* bullet =
        CreateBullet(BulletTemplate.get(), g->position(), {0, 0, r + static_cast<float>(engine::Random::Range(-2, 2))});
    if (bullet && IsAutoTracking) bullet->SetTarget(FindWeakEnemy(true));
    if (last) {
        if (engine::GameObject* beam = Laser.get()) beam->SetActive(false);
    }
    Play(AUDIO::FIRING2);
}

}  // namespace game
