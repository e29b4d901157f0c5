#include "game/combat/player/Spin.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/effects/MenuMotion.h"

namespace game {

QV_COMPONENT(Spin, engine::Behaviour) { f.Add("Speed", &Spin::Speed); }

void Spin::Update() {
    if (Speed == 0.0f || MenuMotion::Reduced(*this)) return;  // a menu's spin holds still
    transform()->Rotate({0.0f, 0.0f, Speed * engine::Time::deltaTime});
}

}  // namespace game
