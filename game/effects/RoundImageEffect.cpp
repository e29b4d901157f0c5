#include "game/effects/RoundImageEffect.h"

#include "engine/core/ComponentType.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"

namespace game {

QV_COMPONENT(RoundImageEffect, BaseController) {
    f.Add("GoEffect", &RoundImageEffect::GoEffect)
        .Add("Speed", &RoundImageEffect::Speed)
        .Add("ListPoints", &RoundImageEffect::ListPoints);
}

void RoundImageEffect::Start() {
    BaseController::Start();
    Lap();
}

void RoundImageEffect::Lap() {
    engine::Transform* mover = GoEffect.get();
    std::vector<engine::Vector3> points;
    for (const engine::Ref<engine::Transform>& p : ListPoints)
        if (const engine::Transform* t = p.get()) points.push_back(t->localPosition());
    if (!mover || points.size() < 2 || Speed <= 0.0f) return;
    mover->SetLocalPosition(points.front());
    engine::Sequence lap = engine::Sequence::Create();
    for (size_t i = 1; i < points.size(); ++i) {
        const float length = (points[i] - points[i - 1]).magnitude();
        lap.Append(engine::DOLocalMove(mover, points[i], length / Speed).SetEase(engine::Ease::Linear));
    }
    engine::Ref<RoundImageEffect> self(this);
    lap.SetTarget(this).OnComplete([self] {
        if (RoundImageEffect* r = self.get()) r->Lap();
    });
}

}  // namespace game
