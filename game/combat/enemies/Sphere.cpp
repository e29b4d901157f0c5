/*
 * Steps the base enemy first, then turns part 0 about z by SpeedRotate × frame time, so 10 gives
 * 10 degrees per second at any frame rate.
 */
#include "game/combat/enemies/Sphere.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/combat/MainPart.h"

namespace game {

QV_COMPONENT(Sphere, Enemy) { f.Add("SpeedRotate", &Sphere::SpeedRotate); }

void Sphere::Update() {
    Enemy::Update();
    if (MainParts.empty()) return;
    if (MainPart* part = MainParts.front().get())
        part->transform()->Rotate({0, 0, SpeedRotate * engine::Time::deltaTime});
}

}  // namespace game
