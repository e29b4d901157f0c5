#include "engine/ui/FocusNavigation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

Vector2 Centre(const Rect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }

// Two elements are on one row when their centres are closer in height than half the
// lower of the two.
bool SameRow(const Rect& a, const Rect& b) {
    return std::fabs(Centre(a).y - Centre(b).y) < 0.5f * std::min(a.height, b.height);
}

bool Focusable(GameObject* go) {
    if (!go->activeInHierarchy() || go->IsDestroying()) return false;
    bool handles = false;
    for (const auto& c : go->components()) {
        if (!dynamic_cast<IPointerClickHandler*>(c.get()) || !detail::LiveComponent(c.get())) continue;
        if (auto* b = dynamic_cast<Button*>(c.get()); b && !b->IsInteractable()) return false;
        handles = true;
    }
    return handles;
}

void Collect(GameObject* go, std::vector<FocusCandidate>& out) {
    if (!go->activeInHierarchy() || go->IsDestroying()) return;
    if (Focusable(go)) {
        if (auto* rt = dynamic_cast<RectTransform*>(go->transform())) {
            const Rect r = rt->screenRect();
            const Vector2 c = Centre(r);
            const bool onScreen = r.width > 0 && r.height > 0 && c.x >= 0 && c.y >= 0 &&
                                  c.x <= static_cast<float>(Screen::width) && c.y <= static_cast<float>(Screen::height);
            bool usable = true;
            // Reached by a press at its centre: nothing in front of it, not swallowed.
            if (onScreen && FindEventHandler<IPointerClickHandler>(EventSystem::Raycast(c, &usable)) == go && usable)
                out.push_back({go, r});
        }
    }
    for (Transform* child : go->transform()->children()) Collect(child->gameObject(), out);
}

}  // namespace

void SortReadingOrder(std::vector<FocusCandidate>& candidates) {
    std::stable_sort(candidates.begin(), candidates.end(), [](const FocusCandidate& a, const FocusCandidate& b) {
        if (!SameRow(a.rect, b.rect)) return Centre(a.rect).y > Centre(b.rect).y;
        return Centre(a.rect).x < Centre(b.rect).x;
    });
}

std::vector<FocusCandidate> FocusCandidates() {
    std::vector<FocusCandidate> out;
    for (Canvas* canvas : Canvas::RootsTopFirst()) {
        if (!canvas->keyNavigation) continue;
        canvas->UpdateRootRect();
        Collect(canvas->gameObject(), out);
    }
    SortReadingOrder(out);
    return out;
}

int PickFocus(const std::vector<Rect>& rects, int from, FocusMove move) {
    const int n = static_cast<int>(rects.size());
    if (n == 0) return -1;
    if (from < 0 || from >= n) return 0;
    switch (move) {
        case FocusMove::Next:
            return n > 1 ? (from + 1) % n : -1;
        case FocusMove::Previous:
            return n > 1 ? (from + n - 1) % n : -1;
        default:
            break;
    }
    const Vector2 origin = Centre(rects[static_cast<size_t>(from)]);
    int best = -1;
    float bestScore = 0;
    for (int i = 0; i < n; ++i) {
        if (i == from) continue;
        const Vector2 d = Centre(rects[static_cast<size_t>(i)]) - origin;
        // Along the move, and across it; an element must lie ahead to be reached.
        float along = 0, across = 0;
        switch (move) {
            case FocusMove::Up:
                along = d.y, across = d.x;
                break;
            case FocusMove::Down:
                along = -d.y, across = d.x;
                break;
            case FocusMove::Left:
                along = -d.x, across = d.y;
                break;
            default:
                along = d.x, across = d.y;
                break;
        }
        if (along <= 0.5f) continue;
        // Off-line elements count as further away, so a row or column is followed first.
        const float score = along + 2.0f * std::fabs(across);
        if (best < 0 || score < bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

}  // namespace engine
