#include "game/effects/SparkleEffect.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace game {

QV_COMPONENT(SparkleEffect, BaseController) {
    f.Add("SpriteSparkle", &SparkleEffect::SpriteSparkle)
        .Add("NumSparkle", &SparkleEffect::NumSparkle)
        .Add("RectTransform", &SparkleEffect::RectTransform)
        .Add("MaxSizeSparkle", &SparkleEffect::MaxSizeSparkle);
}

void SparkleEffect::Start() {
    BaseController::Start();
    if (!RectTransform) RectTransform = dynamic_cast<engine::RectTransform*>(transform());
    engine::RectTransform* area = RectTransform.get();
    if (!area) return;
    for (int i = 0; i < NumSparkle; ++i) {
        engine::Image* sparkle = CreateImage(SpriteSparkle, area);
        sparkle->raycastTarget = false;
        sparkle->SetAlpha(0.0f);
        engine::RectTransform* rt = sparkle->rectTransform();
        rt->SetLocalScale({0, 0, 1});
        engine::DOLocalRotate(rt, {0, 0, 360}, SPIN_TIME, engine::RotateMode::FastBeyond360)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1);
        _sparkles.emplace_back(sparkle);
        Twinkle(sparkle);
    }
}

void SparkleEffect::Twinkle(engine::Image* sparkle) {
    const engine::RectTransform* area = RectTransform.get();
    if (!area || !sparkle) return;
    const engine::Rect r = area->rect();
    engine::RectTransform* rt = sparkle->rectTransform();
    rt->SetLocalPosition({engine::Random::Range(r.x, r.x + r.width), engine::Random::Range(r.y, r.y + r.height), 0});
    const float d = engine::Random::Range(TWINKLE_MIN, TWINKLE_MAX);
    const float size = engine::Random::Range(SIZE_MIN, MaxSizeSparkle);
    engine::DOScale(rt, engine::Vector3{size, size, 1}, d).SetLoops(2, engine::LoopType::Yoyo);
    engine::Ref<SparkleEffect> self(this);
    engine::Ref<engine::Image> ref(sparkle);
    engine::DOFade(sparkle, PEAK_ALPHA, d).SetLoops(2, engine::LoopType::Yoyo).OnComplete([self, ref] {
        if (SparkleEffect* effect = self.get()) effect->Twinkle(ref.get());
    });
}

}  // namespace game
