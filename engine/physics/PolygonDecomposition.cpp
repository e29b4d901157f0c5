/*
 * Splits a closed path into convex pieces of bounded size. The path is first cleaned of redundant
 * points, checked for crossings and turned counter-clockwise, because the later tests read a
 * positive cross product as a left turn. A small convex path is then emitted whole; any other is
 * cut into triangles that are merged back into larger pieces. Until they are emitted, pieces are
 * lists of indices into the cleaned path. A path that crosses itself or cannot be triangulated
 * goes to the hull instead.
 */
#include "engine/physics/PolygonDecomposition.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float Cross(Vector2 o, Vector2 a, Vector2 b) { return Vector2::Cross(a - o, b - o); }

// Shoelace sum over the closed path: positive for counter-clockwise order, negative for clockwise.
// The square from (-0.5, -0.5) to (0.5, 0.5) adds 0.5 per edge, 2 in all, and gives 1.
float SignedArea(const std::vector<Vector2>& p) {
    float a = 0.0f;
    for (size_t i = 0; i < p.size(); ++i) a += Vector2::Cross(p[i], p[(i + 1) % p.size()]);
    return a * 0.5f;
}

// Drops repeated points and points on the straight line between their neighbours;
// neither changes the area, and both would stall the ear search.
std::vector<Vector2> Clean(const std::vector<Vector2>& in, float eps) {
    std::vector<Vector2> p;
    p.reserve(in.size());
    // Each point is compared with the last one kept, not the last one read, so a run of tiny steps
    // cannot slip through. The loop after it drops end points that repeat the first, since the
    // path closes by itself.
    for (Vector2 v : in)
        if (p.empty() || (v - p.back()).sqrMagnitude() > eps * eps) p.push_back(v);
    while (p.size() > 1 && (p.front() - p.back()).sqrMagnitude() <= eps * eps) p.pop_back();
    // Removing a point gives its neighbours a new corner, so the scan starts again after each
    // removal until a full pass changes nothing.
    bool changed = true;
    while (changed && p.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
            Vector2 a = p[(i + p.size() - 1) % p.size()], b = p[i], c = p[(i + 1) % p.size()];
            float len = (c - a).magnitude();
            // The cross product is the distance of b from the line a-c times the length of a-c, so
            // this compares that distance with eps. The inner max keeps the bound above zero when
            // a and c coincide, as at the tip of a spike that runs out and straight back.
            if (std::fabs(Cross(a, b, c)) <= eps * std::max(len, eps)) {
                p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
                break;
            }
        }
    }
    return p;
}

// Two segments cross when each has its ends strictly on opposite sides of the other. A zero cross
// product fails the test, so segments that only touch or lie along one line do not count.
bool SegmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    float o1 = Cross(a, b, c), o2 = Cross(a, b, d), o3 = Cross(c, d, a), o4 = Cross(c, d, b);
    bool straddlesAB = (o1 > 0.0f && o2 < 0.0f) || (o1 < 0.0f && o2 > 0.0f);
    bool straddlesCD = (o3 > 0.0f && o4 < 0.0f) || (o3 < 0.0f && o4 > 0.0f);
    return straddlesAB && straddlesCD;
}

// Tests each pair of edges that share no vertex; neighbours always meet at a point. The path
// (0,0), (1,1), (1,0), (0,1) is caught by edges 0 and 2.
bool CrossesItself(const std::vector<Vector2>& p) {
    size_t n = p.size();
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
            if (SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
        }
    }
    return false;
}

// Expects counter-clockwise order: a clockwise ring would fail at its first real corner. Straight
// corners pass.
bool IsConvex(const std::vector<Vector2>& p, const std::vector<int>& idx, float eps) {
    size_t n = idx.size();
    for (size_t i = 0; i < n; ++i) {
        Vector2 a = p[static_cast<size_t>(idx[i])], b = p[static_cast<size_t>(idx[(i + 1) % n])],
                c = p[static_cast<size_t>(idx[(i + 2) % n])];
        if (Cross(a, b, c) < -eps) return false;
    }
    return true;
}

// Builds the lower chain from left to right, then the upper chain back, popping points that do not
// make a left turn, which also drops duplicates and points along an edge. The result is
// counter-clockwise.
std::vector<Vector2> ConvexHull(std::vector<Vector2> p) {
    std::sort(p.begin(), p.end(), [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (p.size() < 3) return p;
    std::vector<Vector2> h(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && Cross(h[k - 2], h[k - 1], p[i]) <= 0.0f) --k;
        h[k++] = p[i];
    }
    // The bound t keeps the finished lower chain from being popped. This pass ends on the starting
    // point again, hence the k - 1 below: a square reaches k = 5 and keeps 4 points.
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(h[k - 2], h[k - 1], p[i - 1]) <= 0.0f) --k;
        h[k++] = p[i - 1];
    }
    h.resize(k - 1);
    return h;
}

bool PointInTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c, float eps) {
    return Cross(a, b, p) >= -eps && Cross(b, c, p) >= -eps && Cross(c, a, p) >= -eps;
}

// Ear clipping of a counter-clockwise simple polygon; false when no ear is left,
// which only happens for paths that are not simple.
bool Triangulate(const std::vector<Vector2>& p, float eps, std::vector<std::vector<int>>& tris) {
    std::vector<int> idx(p.size());
    for (size_t i = 0; i < p.size(); ++i) idx[i] = static_cast<int>(i);
    while (idx.size() > 3) {
        size_t m = idx.size();
        bool clipped = false;
        for (size_t k = 0; k < m && !clipped; ++k) {
            int i0 = idx[(k + m - 1) % m], i1 = idx[k], i2 = idx[(k + 1) % m];
            Vector2 a = p[static_cast<size_t>(i0)], b = p[static_cast<size_t>(i1)], c = p[static_cast<size_t>(i2)];
            if (Cross(a, b, c) <= eps) continue;  // reflex or flat corner
            bool blocked = false;
            // A vertex inside the candidate triangle, or on its border within eps, means that
            // cutting here could slice through another part of the outline.
            for (int j : idx) {
                if (j == i0 || j == i1 || j == i2) continue;
                if (PointInTriangle(p[static_cast<size_t>(j)], a, b, c, eps)) {
                    blocked = true;
                    break;
                }
            }
            if (blocked) continue;
            tris.push_back({i0, i1, i2});
            idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(k));
            clipped = true;
        }
        if (!clipped) return false;
    }
    // The three indices left form the last triangle, so n points give n - 2 triangles.
    tris.push_back(idx);
    return true;
}

// Merges pieces that share an edge while the union stays convex.
void MergeConvex(const std::vector<Vector2>& p, float eps, std::vector<std::vector<int>>& polys) {
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t a = 0; a < polys.size() && !merged; ++a) {
            for (size_t b = a + 1; b < polys.size() && !merged; ++b) {
                const auto& pa = polys[a];
                const auto& pb = polys[b];
                for (size_t i = 0; i < pa.size() && !merged; ++i) {
                    int u = pa[i], v = pa[(i + 1) % pa.size()];
                    for (size_t j = 0; j < pb.size(); ++j) {
                        // Both pieces run counter-clockwise, so a shared edge appears as u-v in
                        // one and v-u in the other.
                        if (pb[j] != v || pb[(j + 1) % pb.size()] != u) continue;
                        // pa from v round to u, then pb's vertices strictly between u and v.
                        std::vector<int> m;
                        for (size_t k = 0; k < pa.size(); ++k) m.push_back(pa[(i + 1 + k) % pa.size()]);
                        for (size_t k = 2; k < pb.size(); ++k) m.push_back(pb[(j + k) % pb.size()]);
                        // The union has both counts less the two shared vertices: two triangles
                        // make a quad. After a merge all loops end and the search restarts,
                        // because the erase shifts the pieces behind b.
                        if (m.size() <= MAX_PIECE_VERTICES && IsConvex(p, m, eps)) {
                            polys[a] = std::move(m);
                            polys.erase(polys.begin() + static_cast<std::ptrdiff_t>(b));
                            merged = true;
                        }
                        break;
                    }
                }
            }
        }
    }
}

void Emit(const std::vector<Vector2>& p, const std::vector<int>& idx, ConvexDecomposition& out) {
    for (int i : idx) out.vertices.push_back(p[static_cast<size_t>(i)]);
    out.counts.push_back(static_cast<uint32_t>(idx.size()));
}

void EmitHull(const std::vector<Vector2>& points, ConvexDecomposition& out) {
    std::vector<Vector2> hull = ConvexHull(points);
    if (hull.size() < 3) return;
    // A hull larger than a piece may hold is fanned into several pieces.
    size_t start = 1;
    // Each piece is hull[0] plus a run of the rim, and the next run starts on the vertex where the
    // last one ended, so no gap is left. With 100 hull points and a limit of 64, the pieces take
    // rim points 1 to 63 and 63 to 99, which makes 64 and 38 vertices.
    while (start + 1 < hull.size()) {
        size_t end = std::min(hull.size() - 1, start + MAX_PIECE_VERTICES - 2);
        out.vertices.push_back(hull[0]);
        for (size_t i = start; i <= end; ++i) out.vertices.push_back(hull[i]);
        out.counts.push_back(static_cast<uint32_t>(end - start + 2));
        start = end;
    }
}

}  // namespace

void DecomposePolygon(const std::vector<Vector2>& points, ConvexDecomposition& out) {
    out.vertices.clear();
    out.counts.clear();
    out.problem.clear();
    float extent = 0.0f;
    for (Vector2 v : points) extent = std::max({extent, std::fabs(v.x), std::fabs(v.y)});
    // The tolerance grows with the largest coordinate, as float rounding does: a path reaching 500
    // units gets 5e-4, one within 1 unit keeps 1e-6.
    float eps = 1e-6f * std::max(extent, 1.0f);

    std::vector<Vector2> p = Clean(points, eps);
    if (p.size() < 3) {
        out.problem = "needs at least 3 distinct points that are not in a line, has " + std::to_string(p.size());
        return;
    }
    if (CrossesItself(p)) {
        out.problem = "crosses itself; using its convex hull";
        EmitHull(p, out);
        return;
    }
    float area = SignedArea(p);
    if (std::fabs(area) <= eps * eps) {
        out.problem = "encloses no area";
        return;
    }
    // Must come before the convexity test and the ear search, which both rely on counter-clockwise
    // order.
    if (area < 0.0f) std::reverse(p.begin(), p.end());
    // Cross products are areas, so their tolerance is the length tolerance squared.
    float crossEps = eps * eps;
    std::vector<int> all(p.size());
    for (size_t i = 0; i < p.size(); ++i) all[i] = static_cast<int>(i);
    if (p.size() <= MAX_PIECE_VERTICES && IsConvex(p, all, crossEps)) {
        Emit(p, all, out);
        return;
    }
    std::vector<std::vector<int>> polys;
    // Triangles found before a failure stay in the local list, so the hull is written into a still
    // empty result.
    if (!Triangulate(p, crossEps, polys)) {
        out.problem = "could not be split into triangles; using its convex hull";
        EmitHull(p, out);
        return;
    }
    MergeConvex(p, crossEps, polys);
    for (const auto& poly : polys) Emit(p, poly, out);
}

}  // namespace engine
