#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

QV_COMPONENT(Canvas, Behaviour) {
    f.Add("sortingOrder", &Canvas::sortingOrder)
        .Add("referenceResolution", &Canvas::referenceResolution)
        .Add("keyNavigation", &Canvas::keyNavigation);
}

namespace {

std::vector<Canvas*>& LiveCanvases() {
    static std::vector<Canvas*> live;
    return live;
}

// Disjoint inputs give a zero size, not a negative one: spans 0 to 10 and 20 to 30 yield x0 = 20,
// x1 = 10 and width 0.
IntRect Intersect(const IntRect& a, const IntRect& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return IntRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

// A 1920 pixel high screen over a reference height of 1280 gives 1.5; a reference height of zero
// or less falls back to 1 instead of dividing by it.
float Canvas::scaleFactor() const {
    return referenceResolution.y > 0 ? static_cast<float>(Screen::height) / referenceResolution.y : 1.0f;
}

// Climbs to the top of the hierarchy and keeps the last enabled canvas found, so a disabled canvas
// in between does not cut a nested one off from its root.
Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (const Transform* t = transform()->parent(); t; t = t->parent()) {
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) root = c;
    }
    return root;
}

bool Canvas::isRootCanvas() const { return rootCanvas() == this; }

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

const std::vector<Canvas*>& Canvas::All() { return LiveCanvases(); }

// The returned vector is a shared static buffer that the next call refills, so use it at once and
// do not hold it across another call.
const std::vector<Canvas*>& Canvas::RootsTopFirst() {
    static std::vector<Canvas*> order;
    order.clear();
    for (Canvas* c : LiveCanvases())
        if (c->isRootCanvas()) order.push_back(c);
    // Insertion sort: stable, and no scratch buffer (this runs every frame).
    for (size_t i = 1; i < order.size(); ++i) {
        Canvas* c = order[i];
        size_t j = i;
        while (j > 0 && order[j - 1]->sortingOrder > c->sortingOrder) {
            order[j] = order[j - 1];
            --j;
        }
        order[j] = c;
    }
    // Reversing the ascending order also flips ties: A enabled before B with equal sortingOrder
    // sorts as A, B and comes out as B, A, which matches B being drawn on top.
    std::reverse(order.begin(), order.end());
    return order;
}

void Canvas::Awake() { RequireRectTransform(gameObject()); }

void Canvas::OnEnable() {
    LiveCanvases().push_back(this);
    if (RenderSystem* rs = RenderSystem::Current()) {
        rs->AddOverlay(this);
        _registered = true;
    }
    if (isRootCanvas()) UpdateRootRect();
}

void Canvas::OnDisable() {
    auto& live = LiveCanvases();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    // Only a canvas that was really added is removed; one enabled while there was no render system
    // has nothing to undo.
    if (_registered) {
        if (RenderSystem* rs = RenderSystem::Current()) rs->RemoveOverlay(this);
        _registered = false;
    }
}

void Canvas::UpdateRootRect() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const float s = scaleFactor();
    const auto w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
    // Written only when they change, so a steady frame dirties no world matrix.
    const Vector2 half{0.5f, 0.5f};
    if (rt->anchorMin != half || rt->anchorMax != half) rt->anchorMin = rt->anchorMax = half;
    if (rt->pivot != half) rt->pivot = half;
    // On a 1080 × 1920 screen with the default reference, s is 1.5, the position is (540, 960) and
    // the size is 720 × 1280 canvas units.
    const Vector2 pos{w * 0.5f, h * 0.5f}, size{w / s, h / s};
    if (rt->anchoredPosition != pos) rt->anchoredPosition = pos;
    if (rt->sizeDelta != size) rt->sizeDelta = size;
    const Vector3 scale{s, s, 1.0f};
    if (rt->localScale() != scale) rt->SetLocalScale(scale);
    rt->LayoutFrom(Rect{});
}

void Canvas::DrawOverlay(RenderBackend& backend, const IntRect& gameView) {
    if (!isActiveAndEnabled() || !isRootCanvas()) return;  // a nested canvas is drawn by its root
    UpdateRootRect();
    UiDrawContext context;
    context.backend = &backend;
    context.view = gameView;
    context.clip = gameView;
    context.scale = scaleFactor();
    DrawNode(gameObject(), Rect{}, context);
    backend.SetClip(&gameView);
}

void Canvas::DrawNode(GameObject* go, const Rect& parentRect, UiDrawContext context) {
    if (!go->activeInHierarchy() || go->IsDestroying()) return;
    auto* rt = dynamic_cast<RectTransform*>(go->transform());
    const Rect own = rt ? rt->LayoutFrom(parentRect) : Rect{};
    const IntRect parentClip = context.clip;
    bool masked = false;
    const auto& comps = go->components();
    for (size_t i = 1; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (auto* g = dynamic_cast<CanvasGroup*>(c)) {
            if (g->enabled()) context.alpha = g->ignoreParentGroups ? g->alpha : context.alpha * g->alpha;
        } else if (auto* m = dynamic_cast<RectMask2D*>(c)) {
            if (!m->enabled() || !rt) continue;
            const Rect out = context.ToOutput(rt->screenRect());
            const int x0 = static_cast<int>(std::floor(out.x)), y0 = static_cast<int>(std::floor(out.y));
            const int x1 = static_cast<int>(std::ceil(out.x + out.width)),
                      y1 = static_cast<int>(std::ceil(out.y + out.height));
            context.clip = Intersect(context.clip, IntRect{x0, y0, x1 - x0, y1 - y0});
            masked = true;
        }
    }
    if (context.alpha <= 0.0f) return;
    if (masked) {
        if (context.clip.width <= 0 || context.clip.height <= 0) return;
        context.backend->SetClip(&context.clip);
    }
    for (size_t i = 1; i < comps.size(); ++i) {
        auto* g = dynamic_cast<Graphic*>(comps[i].get());
        if (g && g->isActiveAndEnabled()) g->Draw(context);
    }
    const auto& children = go->transform()->children();
    for (size_t i = 0; i < children.size(); ++i) DrawNode(children[i]->gameObject(), own, context);
    if (masked) context.backend->SetClip(&parentClip);
}

}  // namespace engine
