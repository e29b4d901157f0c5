/*
 * Spreads a volley over shots and waves: MakeAShot fixes each angle and delay at once, and a Shot
 * coroutine launches the bullet later from wherever the muzzle then is. RunningAngles yields the
 * same running angles without firing, so its loop and the one in MakeAShot must change together.
 */
#include "game/combat/weapons/SubConeShooting.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "game/app/AudioVocabulary.h"
#include "game/combat/projectiles/Bullet.h"

namespace game {

QV_COMPONENT(SubConeShooting, CharacterShooting) {
    f.Add("IsDelay", &SubConeShooting::IsDelay)
        .Add("Angle", &SubConeShooting::Angle)
        .Add("IsEnemyShooting", &SubConeShooting::IsEnemyShooting)
        .Add("NumWave", &SubConeShooting::NumWave)
        .Add("DelayWave", &SubConeShooting::DelayWave)
        .Add("DelayBullet", &SubConeShooting::DelayBullet)
        .Add("Flip", &SubConeShooting::Flip);
}

void SubConeShooting::RunningAngles(int a, std::vector<float>& out) const {
    out.clear();
    float running = 0.0f, sign = 1.0f;
    for (int i = 0; i < a; ++i) {
        for (int j = 0; j < NumWave; ++j) {
            // Integer division sets the turning point: with one wave, five shots and Angle 12, the
            // sign flips at shot 2, giving 12, 24, 12, 0 and −12.
            if (i == a / 2) sign = -sign;
            running += Angle * sign;
            out.push_back(running);
        }
    }
}

void SubConeShooting::MakeAShot(engine::Transform* gun, int indexGun) {
    const int a = GetBulletAmount();
    if (a <= 0) return;
    const float base = IsEnemyShooting ? 180.0f : 0.0f;
    // Rounding accepts a mirrored scale that is not exactly −1.
    const bool flipped = Flip || engine::Mathf::RoundToInt(gun->lossyScale().x) == -1;
    const float muzzleRotation = gun->eulerAngles().z;
    const engine::Ref<engine::Transform> muzzle(gun);
    float running = 0.0f, sign = 1.0f;
    for (int i = 0; i < a; ++i) {
        for (int j = 0; j < NumWave; ++j) {
            if (i == a / 2) sign = -sign;
            running += Angle * sign;
            // Flipped, four shots at 12° get 18, 6, −6 and −18 around the base, and neither the
            // running angle nor the muzzle's rotation counts.
            const float r = flipped ? base + (static_cast<float>(a) * 0.5f - static_cast<float>(i) - 0.5f) * Angle
                                    : base + running + muzzleRotation;
            // With the defaults, shot 2 of wave 1 waits 0.08 + 0.1 = 0.18 s.
            StartCoroutine(Shot(muzzle, DelayBullet * static_cast<float>(i) + DelayWave * static_cast<float>(j), r));
        }
    }
    if (indexGun == 0 && IsEnemyShooting) Play(AUDIO::FIRING2);
}

engine::Routine SubConeShooting::Shot(engine::Ref<engine::Transform> gun, float delay, float r) {
    if (delay > 0.0f) co_await engine::WaitForSeconds(delay);
    engine::Transform* g = gun.get();
    if (!g) co_return;
    // The vertical mirror is read at launch, so an r of 30 becomes 150 if the muzzle is upside
    // down by then.
    const float rotation = g->lossyScale().y < 0.0f ? 180.0f - r : r;
    Bullet* bullet = CreateBullet(BulletTemplate.get(), g->position(), {0, 0, rotation});
    if (bullet && IsAutoTracking) bullet->SetTarget(FindWeakEnemy(true));
}

}  // namespace game
