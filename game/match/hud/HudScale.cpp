#include "game/match/hud/HudScale.h"

#include <algorithm>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/ui/RectTransform.h"

namespace game::HudScale {

namespace {

bool AtPoint(const engine::RectTransform& e) {
    return e.anchorMin.x == e.anchorMax.x && e.anchorMin.y == e.anchorMax.y;
}
bool AtCorner(const engine::RectTransform& e) {
    return AtPoint(e) && (e.anchorMin.x == 0.0f || e.anchorMin.x == 1.0f) &&
           (e.anchorMin.y == 0.0f || e.anchorMin.y == 1.0f);
}
bool AtEdgeMiddle(const engine::RectTransform& e) {
    return AtPoint(e) && e.anchorMin.x > 0.0f && e.anchorMin.x < 1.0f &&
           (e.anchorMin.y == 0.0f || e.anchorMin.y == 1.0f);
}

/// The element's rectangle on the canvas (origin bottom-left), from its own fields.
engine::Rect OnCanvas(const engine::RectTransform& e) {
    const engine::Vector3 s = e.localScale();
    const float w = e.sizeDelta.x * s.x, h = e.sizeDelta.y * s.y;
    const float px = e.anchorMin.x * CANVAS_WIDTH + e.anchoredPosition.x;
    const float py = e.anchorMin.y * CANVAS_HEIGHT + e.anchoredPosition.y;
    return {px - e.pivot.x * w, py - e.pivot.y * h, w, h};
}

bool Inside(const engine::Rect& r) {
    return r.x >= 0.0f && r.y >= 0.0f && r.x + r.width <= CANVAS_WIDTH && r.y + r.height <= CANVAS_HEIGHT;
}

}  // namespace

void Apply(engine::RectTransform& root, float scale) {
    if (scale == 1.0f) return;
    std::vector<engine::RectTransform*> corners, middles;
    for (engine::Transform* child : root.children()) {
        auto* element = dynamic_cast<engine::RectTransform*>(child);
        if (!element || !AtPoint(*element)) continue;
        const float widest = std::min(CANVAS_WIDTH / std::max(element->sizeDelta.x, 1.0f),
                                      CANVAS_HEIGHT / std::max(element->sizeDelta.y, 1.0f));
        const float s = std::max(1.0f, std::min(scale, widest));
        if (s == 1.0f) continue;
        const engine::Vector3 own = element->localScale();
        element->SetLocalScale({own.x * s, own.y * s, own.z});
        element->SetAnchoredPosition(element->anchoredPosition * s);
        if (AtCorner(*element) && Inside(OnCanvas(*element))) corners.push_back(element);
        if (AtEdgeMiddle(*element)) middles.push_back(element);
    }
    // The corners' elements keep their corners; one placed along the top or bottom edge that
    // the grown corners now cover (the endless kill counter) moves off that edge past them.
    for (engine::RectTransform* e : middles) {
        const float away = e->anchorMin.y == 1.0f ? -1.0f : 1.0f;
        for (bool moved = true; moved;) {
            moved = false;
            const engine::Rect r = OnCanvas(*e);
            for (const engine::RectTransform* c : corners) {
                const engine::Rect k = OnCanvas(*c);
                if (!r.Overlaps(k)) continue;
                const float shift = away < 0.0f ? (r.y + r.height) - k.y + CLEARANCE * scale
                                                : (k.y + k.height) - r.y + CLEARANCE * scale;
                e->SetAnchoredPosition(e->anchoredPosition + engine::Vector2{0.0f, away * shift});
                moved = true;
                break;
            }
        }
    }
}

}  // namespace game::HudScale
