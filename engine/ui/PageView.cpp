#include "engine/ui/PageView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"

namespace engine {

QV_COMPONENT(PageView, Behaviour) {
    f.Add("content", &PageView::content)
        .Add("spacing", &PageView::spacing)
        .Add("snapDuration", &PageView::snapDuration)
        .Add("swipeDistance", &PageView::swipeDistance)
        .Add("swipeVelocity", &PageView::swipeVelocity)
        .Add("startPage", &PageView::startPage);
}

namespace {
float OutCubic(float t) {
    // Clamping holds the result at 1 once the time has run out; halfway through, the ease has
    // already covered 0.875 of the distance.
    const float u = 1.0f - Mathf::Clamp01(t);
    return 1.0f - u * u * u;
}
}  // namespace

void PageView::Awake() { RequireRectTransform(gameObject()); }

int PageView::pageCount() const { return content ? content->childCount() : 0; }

float PageView::PageStep() const {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    return (rt ? rt->rect().width : 0.0f) + spacing;
}

void PageView::LayoutPages() {
    RectTransform* c = content.get();
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (!c || !rt) return;
    const float width = rt->rect().width;
    const int count = c->childCount();
    // The content spans all pages, left-aligned, as tall as the view.
    c->anchorMin = {0, 0};
    c->anchorMax = {0, 1};
    c->pivot = {0, 0.5f};
    c->sizeDelta = {static_cast<float>(count) * width + static_cast<float>(std::max(0, count - 1)) * spacing, 0};
    for (int i = 0; i < count; ++i) {
        auto* page = dynamic_cast<RectTransform*>(c->GetChild(i));
        if (!page) continue;
        page->anchorMin = {0, 0};
        page->anchorMax = {0, 1};
        page->pivot = {0, 0.5f};
        page->sizeDelta = {width, 0};
        // With a width of 300 and a spacing of 20, page 2 sits at x = 640, and PageX(2) = -640
        // brings it to the view's left edge.
        page->anchoredPosition = {static_cast<float>(i) * (width + spacing), 0};
    }
    _laidOutCount = count;
    _laidOutWidth = width;
    // During a drag or a snap the position belongs to that motion, so a new layout leaves it
    // alone.
    if (!_dragging && !_snapping) c->SetAnchoredPosition({PageX(_page), 0});
    c->EnsureLayout();
}

void PageView::Start() {
    // Set directly, so the first page does not run onPageChanged. The inner max keeps the clamp's
    // upper bound from falling below zero when there are no pages.
    _page = std::clamp(startPage, 0, std::max(0, pageCount() - 1));
    LayoutPages();
}

void PageView::SetPage(int index) {
    if (index == _page) return;
    _page = index;
    onPageChanged.Invoke(index);
}

void PageView::SnapTo(int index, bool animated) {
    RectTransform* c = content.get();
    if (!c) return;
    const int count = pageCount();
    index = count > 0 ? std::clamp(index, 0, count - 1) : 0;
    SetPage(index);
    _snapTo = PageX(index);
    if (!animated || snapDuration <= 0) {
        _snapping = false;
        c->SetAnchoredPosition({_snapTo, c->anchoredPosition.y});
        return;
    }
    // Starting from wherever the content is now lets a released drag or an interrupted snap
    // continue without a jump.
    _snapFrom = c->anchoredPosition.x;
    _snapTime = 0;
    _snapping = true;
}

void PageView::GoToPage(int index, bool animated) { SnapTo(index, animated); }

void PageView::Update() {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (content && rt && (content->childCount() != _laidOutCount || rt->rect().width != _laidOutWidth)) LayoutPages();
    if (!_snapping || !content) return;
    _snapTime += Time::unscaledDeltaTime;
    const float t = snapDuration > 0 ? _snapTime / snapDuration : 1.0f;
    const float x = Mathf::LerpUnclamped(_snapFrom, _snapTo, OutCubic(t));
    // The last step writes the exact target, so no rounding from the ease remains.
    content->SetAnchoredPosition({t >= 1.0f ? _snapTo : x, content->anchoredPosition.y});
    if (t >= 1.0f) _snapping = false;
}

void PageView::OnInitializePotentialDrag(const PointerEventData&) {}

void PageView::OnBeginDrag(const PointerEventData& data) {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (!content || !rt) return;
    _dragging = true;
    _snapping = false;  // the finger catches the page mid-snap
    _pointerStart = rt->ScreenToLocal(data.position).x;
    _contentStart = content->anchoredPosition.x;
    _lastX = _contentStart;
    _lastTime = Time::unscaledTime;
    _velocity = 0;
}

void PageView::OnDrag(const PointerEventData& data) {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (!_dragging || !content || !rt) return;
    // Measured from the start of the drag, not added up per event, so errors do not build up and
    // the pull past the ends eases off again on the way back.
    float x = _contentStart + (rt->ScreenToLocal(data.position).x - _pointerStart);
    // Past the first or the last page the content follows at a third of the drag.
    const float minX = PageX(std::max(0, pageCount() - 1)), maxX = 0.0f;
    // Dragged 90 units past the first page, the content moves 30.
    if (x > maxX) x = maxX + (x - maxX) / 3.0f;
    if (x < minX) x = minX + (x - minX) / 3.0f;
    content->SetAnchoredPosition({x, content->anchoredPosition.y});
    const float now = Time::unscaledTime;
    // Two events within one frame share a time, and dividing by that zero difference must be
    // avoided.
    if (now > _lastTime) {
        const float v = (x - _lastX) / (now - _lastTime);
        // Blends 60% of the newest speed with the earlier value, so one uneven event does not
        // decide the swipe.
        _velocity = Mathf::Lerp(_velocity, v, 0.6f);
        _lastX = x;
        _lastTime = now;
    }
}

void PageView::OnEndDrag(const PointerEventData&) {
    if (!_dragging || !content) return;
    _dragging = false;
    const float step = PageStep();
    if (step <= 0) return;
    if (Time::unscaledTime - _lastTime > 0.1f) _velocity = 0;        // held still before letting go
    const float moved = content->anchoredPosition.x - PageX(_page);  // < 0: dragged towards the next page
    int target = _page;
    if (moved < -swipeDistance * step || _velocity < -swipeVelocity) target = _page + 1;
    if (moved > swipeDistance * step || _velocity > swipeVelocity) target = _page - 1;
    // A long drag may cross several pages; the nearest page wins over a single step.
    const int nearest = static_cast<int>(std::lround(-content->anchoredPosition.x / step));
    if (std::abs(nearest - _page) > 1) target = nearest;
    SnapTo(target, true);
}

}  // namespace engine
