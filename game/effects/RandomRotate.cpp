#include "game/effects/RandomRotate.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Random.h"
#include "engine/tween/TransformTweens.h"
#include "game/effects/MenuMotion.h"

namespace game {

QV_COMPONENT(RandomRotate, BaseController) {
    f.Add("Speed", &RandomRotate::Speed)
        .Add("From", &RandomRotate::From)
        .Add("To", &RandomRotate::To)
        .Add("TimeDelay", &RandomRotate::TimeDelay);
}

void RandomRotate::Start() {
    BaseController::Start();
    Turn(TimeDelay);
}

void RandomRotate::Turn(float delay) {
    engine::Ref<RandomRotate> self(this);
    const float angle = engine::Random::Range(From, To);
    auto next = [self] {
        if (RandomRotate* r = self.get()) r->Turn(0.0f);
    };
    if (MenuMotion::Reduced(*this)) {
        // Held still; the angle is drawn all the same, on the same beat.
        engine::Sequence::Create().AppendInterval(delay + Speed).AppendCallback(next).SetTarget(this);
        return;
    }
    engine::DOLocalRotate(transform(), {0, 0, angle}, Speed).SetDelay(delay).OnComplete(next);
}

}  // namespace game
