// Named easing curves for tweens, and a plain evaluator for anyone else who needs
// one (camera shakes, UI transitions, hand-written animations).
//
// What must stay true: every curve maps 0 to 0 and 1 to 1 exactly, and between the
// two follows the classic Penner formulas (Back overshoots by BACK, in Ease.cpp;
// Elastic has a period of 0.3, InOutElastic 0.45). Back and Elastic leave [0, 1] on
// the way; the tween applies the value unclamped, so an OutBack move really overshoots.
#pragma once

#include <cstdint>

namespace engine {

/// Easing curve of a tween: how the 0..1 progress of time maps to 0..1 of the value.
// clang-format off
enum class Ease : uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on

/// The eased value of progress `t` (0 to 1; values outside are clamped).
float Evaluate(Ease ease, float t);

/// The name of an ease as written in code ("OutQuad"), for logs and tests.
const char* EaseName(Ease ease);

}  // namespace engine
