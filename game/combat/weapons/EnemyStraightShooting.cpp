/*
 * Splits a volley into one routine per shot, shot i waiting i × TimeDelay, so the first leaves at
 * once. A straight stream keeps the position and rotation it began with, while a following one
 * reads both again after the wait.
 */
#include "game/combat/weapons/EnemyStraightShooting.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/app/AudioVocabulary.h"

namespace game {

QV_COMPONENT(EnemyStraightShooting, CharacterShooting) {
    f.Add("TimeDelay", &EnemyStraightShooting::TimeDelay)
        .Add("RandomAngle", &EnemyStraightShooting::RandomAngle)
        .Add("MaxAngle", &EnemyStraightShooting::MaxAngle)
        .Add("IsStraight", &EnemyStraightShooting::IsStraight);
}

namespace {
constexpr float SOUND_PER_SHOT_DELAY = 0.12f;
}

float EnemyStraightShooting::StreamRotation(const engine::Transform* gun) const {
    return transform()->eulerAngles().z + 180.0f + gun->localEulerAngles().z;
}

// The halves are whole numbers and the upper bound is exclusive: MaxAngle 30 gives −15 to 14.
int EnemyStraightShooting::Scatter() const { return engine::Random::Range(-(MaxAngle / 2), MaxAngle / 2); }

void EnemyStraightShooting::MakeAShot(engine::Transform* gun, int indexGun) {
    if (indexGun == 0 && TimeDelay < SOUND_PER_SHOT_DELAY) Play(AUDIO::FIRING);
    const int a = GetBulletAmount();
    const engine::Ref<engine::Transform> muzzle(gun);
    const float r = StreamRotation(gun);
    for (int i = 0; i < a; ++i) StartCoroutine(Shot(muzzle, TimeDelay * static_cast<float>(i), r, indexGun == 0));
}

// The position must be read before the wait, or a straight stream would drift with the muzzle. The
// muzzle is resolved again afterwards because it may have been destroyed in between.
engine::Routine EnemyStraightShooting::Shot(engine::Ref<engine::Transform> gun, float delay, float r, bool sound) {
    engine::Transform* g = gun.get();
    if (!g) co_return;
    const engine::Vector3 from = g->position();
    if (delay > 0.0f) co_await engine::WaitForSeconds(delay);
    g = gun.get();
    if (!g) co_return;
    if (!IsStraight) r = StreamRotation(g);
    if (RandomAngle) r += static_cast<float>(Scatter());
    CreateBullet(BulletTemplate.get(), IsStraight ? from : g->position(), {0, 0, r});
    if (TimeDelay >= SOUND_PER_SHOT_DELAY && sound) Play(AUDIO::FIRING);
}

}  // namespace game
