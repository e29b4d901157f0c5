#include "game/combat/weapons/ConeShooting.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "game/app/AudioVocabulary.h"
#include "game/combat/MainPart.h"
#include "game/combat/projectiles/Bullet.h"

namespace game {

QV_COMPONENT(ConeShooting, CharacterShooting) {
    f.Add("IsDelay", &ConeShooting::IsDelay)
        .Add("IsRandomDelay", &ConeShooting::IsRandomDelay)
        .Add("Angle", &ConeShooting::Angle)
        .Add("MaxAngle", &ConeShooting::MaxAngle)
        .Add("IsRotateParent", &ConeShooting::IsRotateParent)
        .Add("IsEnemyShooting", &ConeShooting::IsEnemyShooting)
        .Add("NumWave", &ConeShooting::NumWave)
        .Add("DelayWave", &ConeShooting::DelayWave)
        .Add("DelayBullet", &ConeShooting::DelayBullet)
        .Add("Flip", &ConeShooting::Flip)
        .Add("IsArrow", &ConeShooting::IsArrow);
}

// The world x scale is rounded first, so −0.9 or −1.2 counts as mirrored but −2 does not.
bool ConeShooting::IsFlipped(const engine::Transform* gun) const {
    return Flip || engine::Mathf::RoundToInt(gun->lossyScale().x) == -1;
}

// The half-step centres the fan for odd and even counts. With Angle 12, an enemy weapon and an
// unturned muzzle, three shots get 168, 180 and 192; the flipped fan gives 192, 180 and 168 and
// leaves the muzzle's rotation out.
float ConeShooting::RotationOf(int a, int i, float muzzleRotation, bool flipped) const {
    const float base = IsEnemyShooting ? 180.0f : 0.0f;
    const float half = static_cast<float>(a) * 0.5f;
    const float fi = static_cast<float>(i);
    if (flipped) return base + (half - fi - 0.5f) * Angle;
    return muzzleRotation + (fi - half + 0.5f) * Angle + base;
}

float ConeShooting::DelayOf(int a, int i, int j, float jitter) const {
    float delay = 0.0f;
    if (IsDelay) delay = DelayBullet * static_cast<float>(i) + (IsRandomDelay ? jitter : 0.0f);
    // An arrow fires from its middle shot outwards: the middle of a whole number of shots.
    if (IsArrow) return std::fabs(DelayBullet * static_cast<float>(a / 2 - i));  // NOLINT(bugprone-integer-division)
    return delay + DelayWave * static_cast<float>(j);
}

void ConeShooting::OnStartShoot() {
    CharacterShooting::OnStartShoot();
    if (!IsRotateParent) return;
    if (MainPart* part = WeaponParent.get()) {
        engine::Transform* t = part->transform();
        engine::Sequence::Create()
            .Append(engine::DOLocalRotate(t, {0, 0, 20}, 0.3f))
            .Append(engine::DOLocalRotate(t, {0, 0, 0}, 0.3f))
            .SetTarget(t);
    }
}

void ConeShooting::MakeAShot(engine::Transform* gun, int indexGun) {
    const int a = GetBulletAmount();
    if (a <= 0) return;
    Angle = std::min(Angle, MaxAngle / static_cast<float>(a));
    const bool flipped = IsFlipped(gun);
    const float muzzleRotation = gun->eulerAngles().z;
    const engine::Ref<engine::Transform> muzzle(gun);
    for (int i = 0; i < a; ++i) {
        for (int j = 0; j < NumWave; ++j) {
            const float r = RotationOf(a, i, muzzleRotation, flipped);
            const float jitter = IsDelay && IsRandomDelay ? engine::Random::Range(0.0f, 0.15f) : 0.0f;
            const bool sound =
                NumWave < 2 ? DelayBullet >= SOUND_PER_SHOT_DELAY && IsEnemyShooting : i == 0 && indexGun == 0;
            StartCoroutine(Shot(muzzle, DelayOf(a, i, j, jitter), r, sound));
        }
    }
    if (indexGun == 0 && DelayBullet < SOUND_PER_SHOT_DELAY && IsEnemyShooting) Play(AUDIO::FIRING2);
}

// The muzzle is held by a Ref and resolved after the wait, since it may be destroyed meanwhile;
// the shot is then dropped.
engine::Routine ConeShooting::Shot(engine::Ref<engine::Transform> gun, float delay, float r, bool sound) {
    if (delay > 0.0f) co_await engine::WaitForSeconds(delay);
    engine::Transform* g = gun.get();
    if (!g) co_return;
    const float rotation = g->lossyScale().y < 0.0f ? 180.0f - r : r;
    Bullet* bullet = CreateBullet(BulletTemplate.get(), g->position(), {0, 0, rotation});
    if (!bullet) co_return;
    if (IsAutoTracking) bullet->SetTarget(FindWeakEnemy(true));
    if (sound) Play(AUDIO::FIRING2);
}

}  // namespace game
