#include "game/match/hud/HudScale.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace game::HudScale {

void Apply(engine::RectTransform& root, float scale) {
    if (scale == 1.0f) return;
    for (engine::Transform* child : root.children()) {
        auto* element = dynamic_cast<engine::RectTransform*>(child);
        if (!element) continue;
        if (element->anchorMin.x != element->anchorMax.x || element->anchorMin.y != element->anchorMax.y) continue;
        const float widest = std::min(CANVAS_WIDTH / std::max(element->sizeDelta.x, 1.0f),
                                      CANVAS_HEIGHT / std::max(element->sizeDelta.y, 1.0f));
        const float s = std::max(1.0f, std::min(scale, widest));
        if (s == 1.0f) continue;
        const engine::Vector3 own = element->localScale();
        element->SetLocalScale({own.x * s, own.y * s, own.z});
        element->SetAnchoredPosition(element->anchoredPosition * s);
    }
}

}  // namespace game::HudScale
