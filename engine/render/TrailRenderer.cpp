#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

QV_COMPONENT(TrailRenderer, Renderer) {
    f.Add("time", &TrailRenderer::time)
        .Add("minVertexDistance", &TrailRenderer::minVertexDistance)
        .Add("startWidth", &TrailRenderer::startWidth)
        .Add("endWidth", &TrailRenderer::endWidth)
        .Add("widthMultiplier", &TrailRenderer::widthMultiplier)
        .Add("startColor", &TrailRenderer::startColor)
        .Add("endColor", &TrailRenderer::endColor)
        .Add("emitting", &TrailRenderer::emitting)
        .Add("sprite", &TrailRenderer::sprite)
        .Add("textureMode", &TrailRenderer::textureMode)
        .Add("material", &TrailRenderer::material)
        .Add("joinType", &TrailRenderer::joinType);
}

void TrailRenderer::Clear() {
    _first = 0;
    _count = 0;
}

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= _count) {
        Log::Error("TrailRenderer '" + gameObject()->name + "': GetPosition(" + std::to_string(index) +
                   ") outside the " + std::to_string(_count) + " points");
        return {};
    }
    Vector2 p = At(index).position;
    return {p.x, p.y, 0};
}

void TrailRenderer::OnEnable() {
    Clear();
    if (emitting) {
        Vector3 p = transform()->position();
        Push({p.x, p.y}, Time::timeAsDouble);
    }
}

void TrailRenderer::OnDisable() { Clear(); }

void TrailRenderer::Push(Vector2 position, double now) {
    if (_count == static_cast<int>(_ring.size())) {
        // Grow, unrolling the ring so the oldest point comes first again.
        std::vector<Point> bigger(std::max<size_t>(16, _ring.size() * 2));
        // At still reads the old ring here, so the copy must come before the swap and the reset of
        // _first.
        for (int i = 0; i < _count; ++i) bigger[static_cast<size_t>(i)] = At(i);
        _ring.swap(bigger);
        _first = 0;
    }
    // In a ring of 16 with _first 14 and _count 5, the new point goes to slot 3.
    _ring[static_cast<size_t>((_first + _count) % static_cast<int>(_ring.size()))] = Point{position, now};
    ++_count;
}

void TrailRenderer::Expire(double now) {
    // The oldest point is at index 0, so the loop can stop at the first one still young enough.
    // Slots are kept for reuse.
    while (_count > 0 && now - At(0).born >= static_cast<double>(time)) {
        _first = (_first + 1) % static_cast<int>(_ring.size());
        --_count;
    }
}

void TrailRenderer::LateUpdate() {
    const double now = Time::timeAsDouble;
    // Runs before the emitting check so that a trail that has stopped emitting still shrinks.
    Expire(now);
    if (!emitting) return;
    Vector3 p3 = transform()->position();
    Vector2 p{p3.x, p3.y};
    // The distance is taken from the last dropped point, not the last frame, so slow movement adds
    // up until it drops one.
    if (_count == 0 || Vector2::Distance(p, At(_count - 1).position) >= minVertexDistance) Push(p, now);
}

void TrailRenderer::Collect(DrawList& out, const WorldToScreen& view) {
    if (_count == 0 || time <= 0.0f || widthMultiplier <= 0.0f) return;
    Strip strip({startWidth, endWidth, widthMultiplier, startColor, endColor});
    // Width and colour follow each point's age.
    const double now = Time::timeAsDouble;
    auto add = [&](Vector2 position, double born) {
        strip.Add(position, Mathf::Clamp01(static_cast<float>((now - born) / static_cast<double>(time))));
    };
    // Head first, so the texture starts at the object; the head is the object itself.
    if (emitting) {
        Vector3 head = transform()->position();
        add({head.x, head.y}, now);
    }
    for (int i = _count - 1; i >= 0; --i) add(At(i).position, At(i).born);

    StripStyle style;
    style.join = joinType;
    style.textureMode = textureMode;
    style.sprite = sprite;
    strip.Submit(out, view, style, material, StripCulling::Keep);
}

}  // namespace engine
