#include "game/combat/weapons/RocketShooting.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/app/AudioVocabulary.h"
#include "game/combat/MainPart.h"
#include "game/combat/projectiles/Bullet.h"
#include "game/match/MatchQueries.h"

namespace game {

QV_COMPONENT(RocketShooting, CharacterShooting) {
    f.Add("RocketBullet", &RocketShooting::RocketBullet)
        .Add("RocketBulletAdvance", &RocketShooting::RocketBulletAdvance)
        .Add("MainFighterTarget", &RocketShooting::MainFighterTarget)
        .Add("BeginReverse", &RocketShooting::BeginReverse)
        .Add("DeltaDelayBullet", &RocketShooting::DeltaDelayBullet)
        .Add("RandomDelayBullet", &RocketShooting::RandomDelayBullet)
        .Add("DelayGun", &RocketShooting::DelayGun);
}

float RocketShooting::LaunchRotation(int k) const {
    // For k = 10 and MainFighterTarget set, BeginReverse gives 10 and its absence −170. Without
    // MainFighterTarget the same cases give −170 and −350, the latter being the same heading as
    // 10.
    float r = static_cast<float>(k) + (BeginReverse ? 0.0f : -180.0f);
    if (!MainFighterTarget) r -= 180.0f;
    return r;
}

const engine::GameObject* RocketShooting::RocketTemplate() const {
    // Falls back to the ordinary rocket when no advanced one is set.
    if (!MainFighterTarget && IsSubShip(0) && WeaponParent->PartLevel >= 10 && RocketBulletAdvance)
        return RocketBulletAdvance.get();
    return RocketBullet.get();
}

void RocketShooting::MakeAShot(engine::Transform* gun, int indexGun) {
    const int a = GetBulletAmount();
    const engine::Ref<engine::Transform> muzzle(gun);
    for (int i = 0; i < a; ++i) {
        const float jitter = engine::Random::Range(-RandomDelayBullet, RandomDelayBullet);
        // With the defaults, neighbouring rockets of a muzzle stay at least 0.04 s apart (0.1 − 2
        // × 0.03). The first one's delay can be negative, and Shot then skips the wait.
        const float delay = DeltaDelayBullet * static_cast<float>(i) + jitter + DelayGun * static_cast<float>(indexGun);
        StartCoroutine(Shot(muzzle, delay, MainFighterTarget && indexGun == 0));
    }
}

engine::Routine RocketShooting::Shot(engine::Ref<engine::Transform> gun, float delay, bool sound) {
    if (delay > 0.0f) co_await engine::WaitForSeconds(delay);
    engine::Transform* g = gun.get();
    if (!g) co_return;
    const float v = engine::Random::Range(-0.2f, 0.2f);
    const engine::Vector3 from = g->position() + engine::Vector3{v, v, v};
    const float rotation = LaunchRotation(engine::Random::Range(-30, 30));
    // The player's rockets choose their target before they leave.
    IngameObject* target = MainFighterTarget ? nullptr : FindWeakEnemy(false);
    Bullet* rocket = CreateBullet(RocketTemplate(), from, {0, 0, rotation});
    if (!rocket) co_return;
    rocket->SetTarget(MainFighterTarget ? MatchQueries::PlayerTarget() : target);
    if (sound) Play(AUDIO::FIRING2);
}

}  // namespace game
