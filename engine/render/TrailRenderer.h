// A ribbon left behind a moving object: the streak of a missile, the wake of a
// dashing ship. The object drops a point whenever it has moved minVertexDistance
// from the last one; points older than `time` seconds fall off the tail. Width and
// colour run by age from the head (start) to the tail (end), so a trail tapers and
// fades to transparent as it ages, even while its object stands still.
//
// What must stay true: a trail is emptied whenever its object is disabled or
// enabled, so an object reused from a pool never draws a streak from where it was
// last. Points live in a ring that only grows when a trail gets longer than it ever
// was; a steady trail allocates nothing.
#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/LineStrip.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

class TrailRenderer : public Renderer {
public:
    /// Seconds a point stays on the trail.
    float time = 0.5f;
    /// World distance the object moves before it drops the next point.
    float minVertexDistance = 0.1f;
    /// Width in world units at the head and at the tail, times widthMultiplier.
    float startWidth = 0.2f;
    float endWidth = 0.0f;
    float widthMultiplier = 1.0f;
    /// Colour at the head and at the tail; the tail fades to transparent by default.
    Color startColor = Color::white;
    Color endColor = Color::white.WithAlpha(0.0f);
    /// Drops new points while true; the trail still ages and shrinks when false.
    bool emitting = true;
    /// The picture along the trail (null: plain colour), from head (u = 0) to tail.
    const Sprite* sprite = nullptr;
    LineTextureMode textureMode = LineTextureMode::Stretch;
    /// Additive by default: trails are light.
    SpriteMaterial material = SpriteMaterial::Additive;
    LineJoin joinType = LineJoin::Mitre;

    /// Removes every point (the trail restarts from where the object is).
    void Clear();
    /// Number of points dropped and not yet expired (the object's own position not counted).
    int positionCount() const { return _count; }
    /// A dropped point, oldest first.
    Vector3 GetPosition(int index) const;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void Collect(DrawList& out, const WorldToScreen& view) override;

private:
    struct Point {
        Vector2 position;
        double born = 0.0;
    };
    const Point& At(int index) const {
        return _ring[static_cast<size_t>((_first + index) % static_cast<int>(_ring.size()))];
    }
    void Push(Vector2 position, double now);
    void Expire(double now);

    std::vector<Point> _ring;
    int _first = 0;
    int _count = 0;
};

}  // namespace engine
