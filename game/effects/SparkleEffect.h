// SparkleEffect: twinkles inside its rectangle. When it starts it makes NumSparkle
// images of SpriteSparkle, invisible (scale 0, alpha 0), each turning a full turn every
// SPIN_TIME; each one then, over and over, jumps to a random point of the rectangle
// and, over a random d in [TWINKLE_MIN, TWINKLE_MAX] s, swells to a random size in
// [SIZE_MIN, MaxSizeSparkle] and fades to PEAK_ALPHA, and shrinks and fades back.
//
// What must stay true: sparkles never swallow a tap, stay inside the rectangle, and
// die with the effect's object.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/app/BaseController.h"

namespace engine {
class Image;
class RectTransform;
struct Sprite;
}  // namespace engine

namespace game {

class SparkleEffect : public BaseController {
public:
    const engine::Sprite* SpriteSparkle = nullptr;
    int NumSparkle = 3;
    /// The rectangle the sparkles live in (its own, by default).
    engine::Ref<engine::RectTransform> RectTransform;
    float MaxSizeSparkle = 0.7f;

    void Start() override;
    /// The sparkles made (tests look at them).
    const std::vector<engine::Ref<engine::Image>>& Sparkles() const { return _sparkles; }

    static constexpr float SPIN_TIME = 8.0f;
    static constexpr float TWINKLE_MIN = 0.5f, TWINKLE_MAX = 1.5f;
    static constexpr float SIZE_MIN = 0.2f;
    static constexpr float PEAK_ALPHA = 0.6f;

private:
    void Twinkle(engine::Image* sparkle);
    std::vector<engine::Ref<engine::Image>> _sparkles;
};

}  // namespace game
