#include "game/combat/weapons/StraightShooting.h"

#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace game {

QV_COMPONENT(StraightShooting, CharacterShooting) {}

float StraightShooting::Spacing(int a) {
    constexpr float SPACE = 0.23f, MAX_WIDTH = 1.5f;
    // Six shots keep 0.23 (6 × 0.23 = 1.38); ten would need 2.3, so they get 0.15.
    return static_cast<float>(a) * SPACE > MAX_WIDTH ? MAX_WIDTH / static_cast<float>(a) : SPACE;
}

engine::Vector2 StraightShooting::Offset(int a, int i) {
    const float s = Spacing(a);
    const float x = -static_cast<float>(a - 1) * s * 0.5f + s * static_cast<float>(i);
    const float y =
        a > 1 ? std::sin(engine::Mathf::PI * static_cast<float>(i) / static_cast<float>(a - 1)) * 0.6f : 0.0f;
    return {x, y};
}

void StraightShooting::MakeAShot(engine::Transform* gun, int) {
    const int a = GetBulletAmount();
    const engine::Vector3 muzzle = gun->position();
    for (int i = 0; i < a; ++i) {
        const engine::Vector2 o = Offset(a, i);
        CreateBullet(BulletTemplate.get(), {muzzle.x + o.x, muzzle.y + o.y, muzzle.z}, {0, 0, 0});
    }
}

}  // namespace game
