#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"

namespace engine {

QV_COMPONENT(ScrollRect, Behaviour) {
    f.Add("content", &ScrollRect::content)
        .Add("viewport", &ScrollRect::viewport)
        .Add("horizontal", &ScrollRect::horizontal)
        .Add("vertical", &ScrollRect::vertical)
        .Add("movementType", &ScrollRect::movementType)
        .Add("elasticity", &ScrollRect::elasticity)
        .Add("inertia", &ScrollRect::inertia)
        .Add("decelerationRate", &ScrollRect::decelerationRate);
}

namespace {

// How far an elastic drag shows an overstretch of `over`: less and less as it grows.
float RubberDelta(float over, float viewSize) {
    // An overstretch of 50 in a view of 400 shows as about 25.7, and the result never reaches the
    // view size however far the pointer goes.
    if (viewSize <= 0) return 0;
    return (1.0f - 1.0f / (std::fabs(over) * 0.55f / viewSize + 1.0f)) * viewSize * Mathf::Sign(over);
}

// A critically damped spring towards `target` (the classic smooth-damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps the division below finite when elasticity is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float result = target + (change + temp) * e;
    // True when the step reached or passed the target from either side; snapping there and
    // dropping the velocity prevents oscillation.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = 0;
    }
    return result;
}

float Axis(Vector2 v, int a) { return a == 0 ? v.x : v.y; }
float& AxisRef(Vector2& v, int a) { return a == 0 ? v.x : v.y; }

}  // namespace

void ScrollRect::Awake() { RequireRectTransform(gameObject()); }

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.get()) return v;
    return dynamic_cast<RectTransform*>(transform());
}

Rect ScrollRect::ContentBounds(Vector2 move) const {
    RectTransform* view = View();
    RectTransform* c = content.get();
    if (!view || !c) return {};
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    // Opposite corners go from screen pixels into view space; the min and max below keep the
    // bounds ordered if the content is mirrored.
    Vector2 lo = view->ScreenToLocal({corners[0].x, corners[0].y});
    Vector2 hi = view->ScreenToLocal({corners[2].x, corners[2].y});
    Rect b = Rect::MinMax(std::min(lo.x, hi.x) + move.x, std::min(lo.y, hi.y) + move.y, std::max(lo.x, hi.x) + move.x,
                          std::max(lo.y, hi.y) + move.y);
    // Content smaller than the view is placed by its pivot, as if it filled the view.
    const Rect v = view->rect();
    // For content 100 high in a view 400 high with pivot y 1, the excess of 300 is added below, so
    // content flush with the view's top needs no correction.
    const Vector2 p = c->pivot;
    if (b.width < v.width) {
        const float excess = v.width - b.width;
        b = Rect(b.x - excess * p.x, b.y, v.width, b.height);
    }
    if (b.height < v.height) {
        const float excess = v.height - b.height;
        b = Rect(b.x, b.y - excess * p.y, b.width, v.height);
    }
    return b;
}

Vector2 ScrollRect::Offset(Vector2 move) const {
    Vector2 offset{};
    if (movementType == MovementType::Unrestricted) return offset;
    RectTransform* view = View();
    if (!view || !content) return offset;
    const Rect v = view->rect();
    const Rect b = ContentBounds(move);
    if (horizontal) {
        if (b.xMin() > v.xMin())
            offset.x = v.xMin() - b.xMin();
        else if (b.xMax() < v.xMax())
            offset.x = v.xMax() - b.xMax();
    }
    if (vertical) {
        if (b.yMax() < v.yMax())
            offset.y = v.yMax() - b.yMax();
        else if (b.yMin() > v.yMin())
            offset.y = v.yMin() - b.yMin();
    }
    return offset;
}

void ScrollRect::Place(Vector2 position) {
    RectTransform* c = content.get();
    if (!c) return;
    if (!horizontal) position.x = c->anchoredPosition.x;
    if (!vertical) position.y = c->anchoredPosition.y;
    // An unchanged position raises no event, which also ends the recursion if a listener sets the
    // same position again.
    if (position == c->anchoredPosition) return;
    c->SetAnchoredPosition(position);
    onValueChanged.Invoke(normalizedPosition());
}

Vector2 ScrollRect::normalizedPosition() const {
    RectTransform* view = View();
    if (!view || !content) return {};
    const Rect v = view->rect();
    const Rect b = ContentBounds();
    auto axis = [](float viewMin, float contentMin, float contentSize, float viewSize) {
        // Content 1000 wide starting at -500, in a view 400 wide starting at -200, has 600 of room
        // and gives 300 / 600 = 0.5. Content that fits has no room and reports 0, avoiding a
        // division by zero.
        const float room = contentSize - viewSize;
        return room > 0.0001f ? (viewMin - contentMin) / room : 0.0f;
    };
    return {axis(v.xMin(), b.xMin(), b.width, v.width), axis(v.yMin(), b.yMin(), b.height, v.height)};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    RectTransform* view = View();
    RectTransform* c = content.get();
    if (!view || !c) return;
    const Rect v = view->rect();
    const Rect b = ContentBounds();
    Vector2 target = c->anchoredPosition;
    // Content moves by the same amount in viewport space as in its parent's (the viewport).
    if (b.width > v.width) target.x += (v.xMin() - position.x * (b.width - v.width)) - b.xMin();
    // The inverse of normalizedPosition: with 600 of room and the view starting at -200, position
    // 1 wants the content to start at -800. An axis without room keeps its place.
    if (b.height > v.height) target.y += (v.yMin() - position.y * (b.height - v.height)) - b.yMin();
    SetContentAnchoredPosition(target);
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    _velocity = {};
    Place(position);
    // Makes LateUpdate skip one velocity sample, so this jump is not mistaken for drag speed.
    _hasPrevious = false;
}

// A press halts coasting even if no drag follows; content outside its limits can still spring
// back, since LateUpdate also acts on the offset.
void ScrollRect::OnInitializePotentialDrag(const PointerEventData&) { _velocity = {}; }

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    RectTransform* view = View();
    if (!view || !content) return;
    _dragging = true;
    // OnDrag works from these fixed start points instead of adding up deltas, so no error builds
    // up during the drag.
    _pointerStart = view->ScreenToLocal(data.position);
    _contentStart = content->anchoredPosition;
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    RectTransform* view = View();
    if (!_dragging || !view || !content) return;
    const Vector2 pointer = view->ScreenToLocal(data.position);
    Vector2 position = _contentStart + (pointer - _pointerStart);
    const Vector2 current = content->anchoredPosition;
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    // ContentBounds measures the content where it stands now, so the proposed position is passed
    // as a move relative to it.
    const Vector2 offset = Offset(position - current);
    position += offset;
    if (movementType == MovementType::Elastic) {
        const Rect v = view->rect();
        for (int a = 0; a < 2; ++a) {
            // The offset has just pulled the content back to the edge; this lets it out again by
            // the damped part of the overstretch.
            if (Axis(offset, a) != 0) AxisRef(position, a) -= RubberDelta(Axis(offset, a), a == 0 ? v.width : v.height);
        }
    }
    Place(position);
}

// The velocity is kept, so LateUpdate carries the content on from here.
void ScrollRect::OnEndDrag(const PointerEventData&) { _dragging = false; }

bool ScrollRect::AcceptsDrag(Vector2 direction) const {
    return std::abs(direction.x) >= std::abs(direction.y) ? horizontal : vertical;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    const float dt = Time::unscaledDeltaTime;
    const Vector2 offset = Offset({});
    if (!_dragging && dt > 0 && (offset != Vector2{} || _velocity != Vector2{})) {
        Vector2 position = c->anchoredPosition;
        for (int a = 0; a < 2; ++a) {
            float& v = AxisRef(_velocity, a);
            // Each axis decides for itself: one can spring back while the other still coasts.
            if (movementType == MovementType::Elastic && Axis(offset, a) != 0) {
                float p = Axis(position, a);
                AxisRef(position, a) = SmoothDamp(p, p + Axis(offset, a), v, elasticity, dt);
                if (std::fabs(v) < 1) v = 0;
            } else if (inertia) {
                // The power makes the slowdown independent of frame rate: at 0.135, a speed of
                // 1000 falls to about 367 after half a second, in one step or many.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                AxisRef(position, a) += v * dt;
            } else {
                v = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            // Checks the position about to be placed, so the content stops on the edge and loses
            // its speed on that axis only.
            const Vector2 fix = Offset(position - c->anchoredPosition);
            position += fix;
            if (fix.x != 0) _velocity.x = 0;
            if (fix.y != 0) _velocity.y = 0;
        }
        Place(position);
    }
    if (_dragging && inertia && dt > 0 && _hasPrevious) {
        // Blending smooths uneven pointer input: at dt 0.02 a move of 10 units samples as 500 and
        // raises a resting velocity to 100. Holding still lets it fade, so a late release does not
        // fling the content.
        const Vector2 now = (c->anchoredPosition - _previous) / dt;
        _velocity = Vector2::Lerp(_velocity, now, dt * 10.0f);
    }
    _previous = c->anchoredPosition;
    _hasPrevious = true;
}

}  // namespace engine
