#include "game/effects/Rotate.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"
#include "game/effects/MenuMotion.h"

namespace game {

QV_COMPONENT(Rotate, BaseController) {}

void Rotate::Start() {
    BaseController::Start();
    angle = transform()->localEulerAngles();
}

void Rotate::Update() {
    if (MenuMotion::Reduced(*this)) return;
    angle.y += SPEED * engine::Time::deltaTime;
    if (angle.y >= 360.0f) angle.y -= 360.0f;
    transform()->SetLocalEulerAngles(angle);
}

}  // namespace game
