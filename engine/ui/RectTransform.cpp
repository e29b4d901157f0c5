/*
 * Turns anchors, pivot, anchored position and size delta into a rectangle and a local position.
 * The getters go through EnsureLayout, which first brings the parent's layout up to date, and so
 * on up the chain of RectTransforms, then calls LayoutFrom. LayoutFrom caches its inputs and
 * result, so an unchanged element costs little more than a comparison.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/ComponentType.h"

namespace engine {

QV_COMPONENT(RectTransform, Transform) {
    f.Add("anchorMin", &RectTransform::anchorMin)
        .Add("anchorMax", &RectTransform::anchorMax)
        .Add("pivot", &RectTransform::pivot)
        .Add("anchoredPosition", &RectTransform::anchoredPosition)
        .Add("sizeDelta", &RectTransform::sizeDelta);
}

Rect RectTransform::ParentRect() const {
    if (auto* p = dynamic_cast<const RectTransform*>(parent())) return p->EnsureLayout();
    return Rect{};  // under a plain transform the anchors meet at its origin
}

Rect RectTransform::EnsureLayout() const { return LayoutFrom(ParentRect()); }

Rect RectTransform::LayoutFrom(const Rect& parentRect) const {
    auto* self = const_cast<RectTransform*>(this);
    const Vector3 local = localPosition();
    const Vector2 span = anchorMax - anchorMin;
    // With a parent rectangle at x -360 and width 720, anchors 0 to 0.5 and pivot 0.5, the anchor
    // point is -360 + 720 * 0.25 = -180.
    const Vector2 anchorPoint{parentRect.x + parentRect.width * (anchorMin.x + span.x * pivot.x),
                              parentRect.y + parentRect.height * (anchorMin.y + span.y * pivot.y)};
    // Someone moved the transform itself since the last layout: keep that position.
    if (_laidOut && (local.x != _applied.x || local.y != _applied.y))
        self->anchoredPosition = Vector2{local.x, local.y} - anchorPoint;
    // Taken after the fold above, so an outside move shows up as a changed anchoredPosition and
    // gets past the cache test.
    Inputs in{parentRect, anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta};
    if (_laidOut && in == _inputs) return _rect;
    _inputs = in;
    _laidOut = true;
    const Vector2 size{parentRect.width * span.x + sizeDelta.x, parentRect.height * span.y + sizeDelta.y};
    _rect = Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    const Vector2 pos = anchorPoint + anchoredPosition;
    // Remembered so that the next layout can tell its own write from a move made through
    // Transform.
    _applied = pos;
    if (pos.x != local.x || pos.y != local.y) self->SetLocalPosition({pos.x, pos.y, local.z});
    return _rect;
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const Rect p = ParentRect();
    if (axis == RectAxis::Horizontal) {
        // Stretched across a parent 720 wide (anchors 0 to 1), a size of 600 gives sizeDelta.x =
        // -120.
        sizeDelta.x = size - p.width * (anchorMax.x - anchorMin.x);
    } else {
        sizeDelta.y = size - p.height * (anchorMax.y - anchorMin.y);
    }
    EnsureLayout();
}

Rect RectTransform::rect() const { return EnsureLayout(); }

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    const Rect r = EnsureLayout();
    // Read after EnsureLayout, which may have just written a new local position.
    const Affine& m = localToWorldMatrix();
    corners[0] = m.MultiplyPoint({r.xMin(), r.yMin(), 0});
    corners[1] = m.MultiplyPoint({r.xMin(), r.yMax(), 0});
    corners[2] = m.MultiplyPoint({r.xMax(), r.yMax(), 0});
    corners[3] = m.MultiplyPoint({r.xMax(), r.yMin(), 0});
}

Rect RectTransform::screenRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    // All four corners are compared because rotation can make any of them the extreme.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    const Rect r = EnsureLayout();
    const Vector2 p = ScreenToLocal(screen);
    // Tested in local space, so rotation is respected; the max edges are excluded, so two
    // rectangles sharing an edge do not both claim it.
    return p.x >= r.xMin() && p.x < r.xMax() && p.y >= r.yMin() && p.y < r.yMax();
}

Vector2 RectTransform::ScreenToLocal(Vector2 screen) const {
    EnsureLayout();
    Vector3 p = InverseTransformPoint({screen.x, screen.y, 0});
    return {p.x, p.y};
}

}  // namespace engine
