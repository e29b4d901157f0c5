#include "game/combat/weapons/SphereShooting.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/app/AudioVocabulary.h"

namespace game {

QV_COMPONENT(SphereShooting, CharacterShooting) {
    f.Add("RandomAngle", &SphereShooting::RandomAngle)
        .Add("TimeDelay", &SphereShooting::TimeDelay)
        .Add("DelayFolowFirerate", &SphereShooting::DelayFolowFirerate)
        .Add("IsStraight", &SphereShooting::IsStraight)
        .Add("DeltaDegree", &SphereShooting::DeltaDegree)
        .Add("IsOrb", &SphereShooting::IsOrb)
        .Add("NumBulletOrb", &SphereShooting::NumBulletOrb)
        .Add("DelayGun", &SphereShooting::DelayGun);
}

namespace {
constexpr float SOUND_PER_SHOT_DELAY = 0.12f;
}

void SphereShooting::MakeAShot(engine::Transform* gun, int indexGun) {
    if (DelayFolowFirerate) TimeDelay = GetFireRate() / 10.0f;
    const int a = GetBulletAmount();
    const engine::Ref<engine::Transform> muzzle(gun);
    if (IsOrb) {
        for (int i = 0; i < a; ++i) {
            const float r = 360.0f / static_cast<float>(a) * static_cast<float>(i);
            for (int k = 0; k < NumBulletOrb; ++k)
                StartCoroutine(Shot(muzzle, TimeDelay * static_cast<float>(k), r, i == 0));
        }
    } else {
        const float burst = RandomAngle ? static_cast<float>(engine::Random::Range(-210, -120)) : 0.0f;
        const float aim = AimAngle(transform()->position(), gun->position());
        for (int i = 0; i < a; ++i) {
            const float r = RandomAngle ? burst : aim + DeltaDegree * static_cast<float>(i);
            const float delay = TimeDelay * static_cast<float>(i) + DelayGun * static_cast<float>(indexGun);
            StartCoroutine(Shot(muzzle, delay, r, indexGun == 0));
        }
    }
    if (indexGun == 0 && TimeDelay < SOUND_PER_SHOT_DELAY && !IsPlayerOwner() && GetFireRate() > 0.5f)
        Play(AUDIO::FIRING);
}

engine::Routine SphereShooting::Shot(engine::Ref<engine::Transform> gun, float delay, float r, bool sound) {
    engine::Transform* g = gun.get();
    if (!g) co_return;
    const engine::Vector3 from = g->position();
    if (delay > 0.0f) co_await engine::WaitForSeconds(delay);
    g = gun.get();
    // A straight shot uses the position saved before the wait, so it still leaves if the muzzle
    // has gone; the other kind needs the live muzzle.
    if (!g && !IsStraight) co_return;
    CreateBullet(BulletTemplate.get(), IsStraight ? from : g->position(), {0, 0, r});
    if (TimeDelay >= SOUND_PER_SHOT_DELAY && sound && !IsPlayerOwner()) Play(AUDIO::FIRING);
}

}  // namespace game
