#include "game/effects/RandomRotate.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Random.h"
#include "engine/tween/TransformTweens.h"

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
    engine::DOLocalRotate(transform(), {0, 0, engine::Random::Range(From, To)}, Speed)
        .SetDelay(delay)
        .OnComplete([self] {
            if (RandomRotate* r = self.get()) r->Turn(0.0f);
        });
}

}  // namespace game
