/*
 * Fires a full ring from the weapon's own position when ActiveShoot is called, with one sound for
 * the whole ring.
 */
#include "game/combat/weapons/OrbShooting.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Transform.h"
#include "game/app/AudioVocabulary.h"

namespace game {

QV_COMPONENT(OrbShooting, CharacterShooting) {}

void OrbShooting::ActiveShoot() {
    const engine::Vector3 from = transform()->position();
    // RING_SHOTS times the 30° step must stay 360: the last shot leaves at 330°.
    for (int i = 0; i < RING_SHOTS; ++i)
        CreateBullet(BulletTemplate.get(), from, {0, 0, 30.0f * static_cast<float>(i)});
    Play(AUDIO::FIRING2);
}

}  // namespace game
