#include "game/widgets/ProgressBar.h"

#include <algorithm>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace game {

QV_COMPONENT(ProgressBar, BaseController) {
    f.Add("Progress", &ProgressBar::Progress)
        .Add("ProgressBkg", &ProgressBar::ProgressBkg)
        .Add("TextProgress", &ProgressBar::TextProgress);
}

float ProgressBar::Share(int value, int maxValue) {
    if (maxValue <= 0 || value <= 0) return 0.0f;
    return std::min(static_cast<float>(value) / static_cast<float>(maxValue), 1.0f);
}

void ProgressBar::SetProgress(int value, int maxValue) {
    if (engine::RectTransform* fill = Progress.get()) {
        engine::Tweens::Kill(fill);
        const engine::RectTransform* back = ProgressBkg.get();
        const engine::Rect full = back ? back->rect() : fill->rect();
        engine::DOSizeDelta(fill, {full.width * Share(value, maxValue), full.height}, FILL_TIME).SetUpdate(true);
    }
    if (engine::Text* text = TextProgress.get()) text->SetText(std::to_string(value) + "/" + std::to_string(maxValue));
}

}  // namespace game
