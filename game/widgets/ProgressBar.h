// ProgressBar: a bar that fills to value / maxValue of its background's width and a
// caption "value/maxValue". The fill slides to its new width over FILL_TIME seconds of
// unscaled time, so a bar in a dialog over a frozen game still moves.
//
// What must stay true: the fill never grows past the background (a value above the
// maximum shows a full bar and the true numbers); a maximum of 0 or less shows an
// empty bar rather than dividing by it.
#pragma once

#include "engine/core/Object.h"
#include "game/app/BaseController.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class ProgressBar : public BaseController {
public:
    /// The fill; its size is what moves.
    engine::Ref<engine::RectTransform> Progress;
    /// The background, whose width is the full width.
    engine::Ref<engine::RectTransform> ProgressBkg;
    /// "value/maxValue".
    engine::Ref<engine::Text> TextProgress;

    /// Tweens the fill to value / maxValue (at most the whole) and sets the caption.
    void SetProgress(int value, int maxValue);
    /// The share of the width a value fills: in [0, 1].
    static float Share(int value, int maxValue);

    static constexpr float FILL_TIME = 0.3f;
};

}  // namespace game
