/*
 * Builds world shapes piece by piece and answers overlap, point and ray questions about them.
 * Vertices are gathered first, and closing a piece fixes its range, radius and box and widens the
 * bounds of the shape. Queries use these boxes to skip pieces before the exact tests. Overlap and
 * point queries stop at the first piece that matches, while a ray visits the pieces in turn and
 * carries the nearest hit along.
 */
#include "engine/physics/ShapeGeometry.h"

#include <box2d/b2_distance.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Slack for "touching": shapes that meet exactly must count whatever the rounding.
constexpr float TOUCH_SLOP = 1e-5f;

// Two circles are settled by comparing squared distances: radii 1 and 0.5 with centres 1.5 apart
// touch, as 2.25 is within the squared reach. Other pairs go to Box2D, with identity transforms
// because the vertices are already in world space.
bool PiecesOverlap(const b2Vec2* va, uint32_t na, float ra, const b2Vec2* vb, uint32_t nb, float rb) {
    if (na == 1 && nb == 1) {
        float dx = va[0].x - vb[0].x, dy = va[0].y - vb[0].y;
        float r = ra + rb + TOUCH_SLOP;
        return dx * dx + dy * dy <= r * r;
    }
    b2DistanceInput in;
    in.proxyA.Set(va, static_cast<int32>(na), ra);
    in.proxyB.Set(vb, static_cast<int32>(nb), rb);
    in.transformA.SetIdentity();
    in.transformB.SetIdentity();
    in.useRadii = true;
    b2SimplexCache cache;
    // An empty cache makes the distance routine start afresh; it reads the count before anything
    // else is known about the pair.
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    return out.distance <= TOUCH_SLOP;
}

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
Vector2 V(const b2Vec2& v) { return {v.x, v.y}; }

// Projects p on the segment and clamps to its ends; a segment without length counts as the point
// a. For p (3,4) and the segment (0,0) to (2,0), t is 1.5, clamped to 1, and the result is 1 + 16
// = 17.
float SqrDistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 e = b - a;
    float len2 = e.sqrMagnitude();
    float t = len2 > 0.0f ? std::clamp(Vector2::Dot(p - a, e) / len2, 0.0f, 1.0f) : 0.0f;
    return (a + e * t - p).sqrMagnitude();
}

bool PieceContainsPoint(const b2Vec2* v, uint32_t n, float r, Vector2 p) {
    float reach = r + TOUCH_SLOP;
    if (n >= 3) {
        // Inside the polygon itself: on one side of every edge (either winding).
        bool pos = true, neg = true;
        for (uint32_t i = 0; i < n; ++i) {
            Vector2 a = V(v[i]), b = V(v[(i + 1) % n]);
            float c = Cross(b - a, p - a);
            pos = pos && c >= -TOUCH_SLOP;
            neg = neg && c <= TOUCH_SLOP;
        }
        if (pos || neg) return true;
        if (r <= 0.0f) {
            // Outside but maybe on an edge within the slop.
            for (uint32_t i = 0; i < n; ++i)
                if (SqrDistanceToSegment(p, V(v[i]), V(v[(i + 1) % n])) <= reach * reach) return true;
            return false;
        }
    }
    if (n == 1) return (p - V(v[0])).sqrMagnitude() <= reach * reach;
    // With two vertices the wrap-around would walk the same edge twice. A rounded polygon also
    // gets here when the point lies outside its core, and is then measured against the edges.
    uint32_t edges = n == 2 ? 1 : n;
    for (uint32_t i = 0; i < edges; ++i)
        if (SqrDistanceToSegment(p, V(v[i]), V(v[(i + 1) % n])) <= reach * reach) return true;
    return false;
}

// Nearest hit of a ray on a segment from outside; the normal faces the ray.
void RaySegment(Vector2 o, Vector2 d, Vector2 a, Vector2 b, float maxDistance, float& best, Vector2& normal) {
    Vector2 e = b - a;
    // Solves o + d * t = a + e * s by cross products. From (0,0) along (1,0), the segment (2,-1)
    // to (2,3) gives t = 2 and s = 0.25.
    float denom = Cross(d, e);
    if (std::fabs(denom) < 1e-12f) return;  // parallel: the end circles or the other edges catch it
    Vector2 ao = a - o;
    float t = Cross(ao, e) / denom;
    float s = Cross(ao, d) / denom;
    if (t < 0.0f || t > maxDistance || t >= best || s < 0.0f || s > 1.0f) return;
    best = t;
    Vector2 n = Vector2{-e.y, e.x}.normalized();
    normal = Vector2::Dot(n, d) > 0.0f ? -n : n;
}

// Solves t * t + 2 * b * t + cc = 0 for the smaller root, which needs d to be a unit vector. From
// (-3,0) along (1,0) to a unit circle at the origin, b = -3 and cc = 8 give t = 3 - 1 = 2.
void RayCircle(Vector2 o, Vector2 d, Vector2 c, float r, float maxDistance, float& best, Vector2& normal) {
    Vector2 m = o - c;
    float b = Vector2::Dot(m, d);
    float cc = m.sqrMagnitude() - r * r;
    // The origin is outside and the ray leads away from the centre.
    if (cc > 0.0f && b > 0.0f) return;
    float disc = b * b - cc;
    if (disc < 0.0f) return;
    float t = std::max(0.0f, -b - std::sqrt(disc));
    if (t > maxDistance || t >= best) return;
    best = t;
    Vector2 n = (o + d * t - c).normalized();
    // A hit exactly on the centre has no direction of its own, so the normal faces back along the
    // ray.
    normal = n == Vector2{} ? -d : n;
}

// First entry of a ray into a piece, the ray starting outside it. The piece is the
// polygon swept by a disc, so its boundary lies on the edges pushed out by the radius
// and on the vertex circles; every one of those lies inside the piece, so the nearest
// of their hits is the entry point. Pushing each edge both ways spares knowing the
// winding (the inward copy is inside the piece as well).
void RayPiece(const b2Vec2* v, uint32_t n, float r, Vector2 o, Vector2 d, float maxDistance, float& best,
              Vector2& normal) {
    if (n == 1) {
        RayCircle(o, d, V(v[0]), r, maxDistance, best, normal);
        return;
    }
    uint32_t edges = n == 2 ? 1 : n;
    for (uint32_t i = 0; i < edges; ++i) {
        Vector2 a = V(v[i]), b = V(v[(i + 1) % n]);
        if (r <= 0.0f) {
            RaySegment(o, d, a, b, maxDistance, best, normal);
            continue;
        }
        Vector2 e = b - a;
        Vector2 push = Vector2{-e.y, e.x}.normalized() * r;
        // An edge whose push comes out as zero is skipped; the vertex circles below still cover
        // its ends.
        if (push != Vector2{}) {
            RaySegment(o, d, a + push, b + push, maxDistance, best, normal);
            RaySegment(o, d, a - push, b - push, maxDistance, best, normal);
        }
    }
    if (r > 0.0f)
        for (uint32_t i = 0; i < n; ++i) RayCircle(o, d, V(v[i]), r, maxDistance, best, normal);
}

}  // namespace

void WorldShape::Clear() {
    _vertices.clear();
    _pieces.clear();
    _pieceStart = 0;
    _bounds = Aabb{};
}

// Does nothing when no vertex was added since the last piece, so a stored piece has at least one.
// A negative radius is stored as 0.
void WorldShape::EndPiece(float radius) {
    auto end = static_cast<uint32_t>(_vertices.size());
    if (end == _pieceStart) return;
    ConvexPiece p;
    p.first = _pieceStart;
    p.count = end - _pieceStart;
    p.radius = std::max(radius, 0.0f);
    const b2Vec2& v0 = _vertices[_pieceStart];
    p.box = {v0.x, v0.y, v0.x, v0.y};
    for (uint32_t i = _pieceStart + 1; i < end; ++i) {
        const b2Vec2& v = _vertices[i];
        p.box.minX = std::min(p.box.minX, v.x);
        p.box.minY = std::min(p.box.minY, v.y);
        p.box.maxX = std::max(p.box.maxX, v.x);
        p.box.maxY = std::max(p.box.maxY, v.y);
    }
    p.box.minX -= p.radius;
    p.box.minY -= p.radius;
    p.box.maxX += p.radius;
    p.box.maxY += p.radius;
    // The first piece replaces the bounds, since merging with the default box would stretch them
    // to the world origin.
    if (_pieces.empty()) {
        _bounds = p.box;
    } else {
        _bounds.minX = std::min(_bounds.minX, p.box.minX);
        _bounds.minY = std::min(_bounds.minY, p.box.minY);
        _bounds.maxX = std::max(_bounds.maxX, p.box.maxX);
        _bounds.maxY = std::max(_bounds.maxY, p.box.maxY);
    }
    _pieces.push_back(p);
    _pieceStart = end;
}

bool ShapesOverlap(const WorldShape& a, const WorldShape& b) {
    if (a.empty() || b.empty() || !a.bounds().Overlaps(b.bounds())) return false;
    for (const ConvexPiece& pa : a.pieces()) {
        for (const ConvexPiece& pb : b.pieces()) {
            if (!pa.box.Overlaps(pb.box)) continue;
            if (PiecesOverlap(a.vertices(pa), pa.count, pa.radius, b.vertices(pb), pb.count, pb.radius)) return true;
        }
    }
    return false;
}

bool ShapeContainsPoint(const WorldShape& s, Vector2 p) {
    if (s.empty() || !s.bounds().Contains(p)) return false;
    for (const ConvexPiece& piece : s.pieces()) {
        if (piece.box.Contains(p) && PieceContainsPoint(s.vertices(piece), piece.count, piece.radius, p)) return true;
    }
    return false;
}

bool ShapeOverlapsCircle(const WorldShape& s, Vector2 center, float radius) {
    radius = std::max(radius, 0.0f);
    // Built after the radius is clamped; a negative radius would turn the box inside out.
    Aabb box{center.x - radius, center.y - radius, center.x + radius, center.y + radius};
    if (s.empty() || !s.bounds().Overlaps(box)) return false;
    b2Vec2 c(center.x, center.y);
    for (const ConvexPiece& piece : s.pieces()) {
        if (piece.box.Overlaps(box) && PiecesOverlap(s.vertices(piece), piece.count, piece.radius, &c, 1, radius))
            return true;
    }
    return false;
}

bool RayCastShape(const WorldShape& s, Vector2 origin, Vector2 dir, float maxDistance, ShapeRayHit& hit) {
    if (s.empty()) return false;
    // RayPiece looks for an entry from outside, so a ray that starts inside the shape must be
    // settled first.
    if (ShapeContainsPoint(s, origin)) {
        hit = {0.0f, origin, -dir};
        return true;
    }
    float best = Mathf::Infinity;
    Vector2 normal;
    for (const ConvexPiece& piece : s.pieces()) {
        // The limit shrinks to the nearest hit so far, so a piece whose box begins beyond it is
        // skipped.
        if (!RayHitsAabb(piece.box, origin, dir, std::min(maxDistance, best))) continue;
        RayPiece(s.vertices(piece), piece.count, piece.radius, origin, dir, maxDistance, best, normal);
    }
    if (!(best <= maxDistance)) return false;
    hit = {best, origin + dir * best, normal};
    return true;
}

// Narrows the range of t in which the ray is within both slabs. A box from (2,-1) to (4,1), seen
// from the origin along (1,0), leaves 2 to 4. Since tmin starts at 0, a box wholly behind the
// origin fails.
bool RayHitsAabb(const Aabb& box, Vector2 origin, Vector2 dir, float maxDistance) {
    // Slab test; an axis the ray does not move along must already hold the origin.
    float tmin = 0.0f, tmax = maxDistance;
    const float o[2] = {origin.x, origin.y};
    const float d[2] = {dir.x, dir.y};
    const float lo[2] = {box.minX, box.minY};
    const float hi[2] = {box.maxX, box.maxY};
    for (int i = 0; i < 2; ++i) {
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < lo[i] || o[i] > hi[i]) return false;
            continue;
        }
        float inv = 1.0f / d[i];
        float t1 = (lo[i] - o[i]) * inv, t2 = (hi[i] - o[i]) * inv;
        // A ray moving in the negative direction meets the high side first.
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    return true;
}

}  // namespace engine
