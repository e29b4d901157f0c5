#include "engine/render/LineStrip.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// A cross-section of the ribbon: its centre, the offset from the centre to the left
// edge (the right edge is centre − offset), colour and texture coordinate before
// wrapping. A column that does not join its predecessor starts a new run of quads.
struct Column {
    Vector2 center;
    Vector2 offset;
    Color color;
    float u = 0;
    bool joinsPrevious = false;
};

// A band across the width that lies within one repeat of the texture: the
// across-width parameters of its two rows (0 left edge, 1 right edge) and their
// texture v within the repeat.
struct Band {
    float w0, w1, v0, v1;
};

struct Scratch {
    std::vector<int> kept;
    std::vector<float> distance;
    std::vector<Column> columns;
    std::vector<Band> bands;
};

Scratch& TheScratch() {
    static Scratch s;
    return s;
}

// Splits [a, b] (a linear coordinate over t in [0, 1]) where it crosses an integer
// and calls fn(t0, t1, local0, local1) for each piece, local values in [0, 1].
template <class Fn>
void ForEachRepeat(float a, float b, Fn&& fn) {
    // A degenerate authoring (thousands of repeats on one segment) is drawn stretched
    // rather than as thousands of quads.
    if (a == b || std::fabs(b - a) > 256.0f) {
        float k = std::floor(std::min(a, b));
        if (std::fabs(b - a) > 256.0f)
            fn(0.0f, 1.0f, 0.0f, 1.0f);
        else
            fn(0.0f, 1.0f, a - k, b - k);
        return;
    }
    // Wraps closer than this to either end are moved onto the end, so rounding
    // (an offset scrolled to -1.0000001) never leaves a sliver of the wrong repeat.
    constexpr float SNAP = 1e-4f;
    float t0 = 0.0f, c0 = a;
    const float dir = b > a ? 1.0f : -1.0f;
    // The first integer beyond a in the direction of travel.
    float next = dir > 0 ? std::floor(a) + 1.0f : std::ceil(a) - 1.0f;
    if ((next - a) * dir < SNAP) next += dir;
    for (;;) {
        bool last = dir > 0 ? next >= b - SNAP : next <= b + SNAP;
        float t1 = last ? 1.0f : (next - a) / (b - a);
        float c1 = last ? b : next;
        float k = std::floor(0.5f * (c0 + c1));  // the repeat this piece lies in
        fn(t0, t1, std::clamp(c0 - k, 0.0f, 1.0f), std::clamp(c1 - k, 0.0f, 1.0f));
        if (last) return;
        t0 = t1;
        c0 = c1;
        next += dir;
    }
}

Vector2 LeftNormal(Vector2 d) { return {-d.y, d.x}; }

}  // namespace

bool BuildStrip(const StripPoint* points, int count, const StripStyle& style, const WorldToScreen& view,
                std::vector<Vertex>& vertices, std::vector<int>& indices) {
    Scratch& s = TheScratch();
    s.kept.clear();
    s.distance.clear();
    s.columns.clear();
    s.bands.clear();

    // Distinct points and the distance along the line to each.
    float total = 0.0f;
    for (int i = 0; i < count; ++i) {
        if (!s.kept.empty()) {
            float d = Vector2::Distance(points[i].position, points[s.kept.back()].position);
            if (d < 1e-4f) continue;
            total += d;
        }
        s.kept.push_back(i);
        s.distance.push_back(total);
    }
    const int n = static_cast<int>(s.kept.size());
    if (n < 2) return false;

    const bool textured = style.sprite && style.sprite->texture;
    auto uAt = [&](float dist) {
        if (!textured) return 0.0f;
        float along = style.textureMode == LineTextureMode::Stretch ? dist / total : dist;
        return along * style.textureScale.x + style.textureOffset.x;
    };

    // Columns: one per point, two at a corner that is not mitred.
    for (int k = 0; k < n; ++k) {
        const StripPoint& p = points[s.kept[static_cast<size_t>(k)]];
        const float half = std::max(p.width, 0.0f) * 0.5f;
        const float u = uAt(s.distance[static_cast<size_t>(k)]);
        Vector2 dirIn, dirOut;
        if (k > 0) dirIn = (p.position - points[s.kept[static_cast<size_t>(k - 1)]].position).normalized();
        if (k < n - 1) dirOut = (points[s.kept[static_cast<size_t>(k + 1)]].position - p.position).normalized();
        if (k == 0) {
            s.columns.push_back({p.position, LeftNormal(dirOut) * half, p.color, u, false});
        } else if (k == n - 1) {
            s.columns.push_back({p.position, LeftNormal(dirIn) * half, p.color, u, true});
        } else {
            Vector2 n0 = LeftNormal(dirIn), n1 = LeftNormal(dirOut);
            Vector2 bisector = n0 + n1;
            if (style.join == LineJoin::Mitre && bisector.sqrMagnitude() > 1e-6f) {
                bisector = bisector.normalized();
                // The mitre reaches half / cos(half the turn) from the centre.
                float cosHalf = Vector2::Dot(bisector, n0);
                float length = std::min(1.0f / std::max(cosHalf, 1e-4f), style.mitreLimit);
                s.columns.push_back({p.position, bisector * (half * length), p.color, u, true});
            } else {
                s.columns.push_back({p.position, n0 * half, p.color, u, true});
                s.columns.push_back({p.position, n1 * half, p.color, u, false});
            }
        }
    }

    // Upright and of even width: every quad is the same axis-aligned rectangle.
    bool transposed = textured && style.allowTransposed;
    for (const Column& c : s.columns) {
        if (!transposed) break;
        transposed = c.center.x == s.columns[0].center.x && c.offset.y == 0.0f &&
                     std::fabs(c.offset.x) == std::fabs(s.columns[0].offset.x);
    }

    // Bands across the width, split where v wraps.
    if (textured) {
        float v0 = style.textureOffset.y, v1 = style.textureOffset.y + style.textureScale.y;
        ForEachRepeat(v0, v1, [&](float t0, float t1, float l0, float l1) { s.bands.push_back({t0, t1, l0, l1}); });
    } else {
        s.bands.push_back({0.0f, 1.0f, 0.0f, 0.0f});
    }
    const int rows = static_cast<int>(s.bands.size()) * 2;

    float texW = 1, texH = 1, rx = 0, ry = 0, rw = 0, rh = 0;
    if (transposed) {
        rw = rh = 1;  // the copy is exactly the sprite, so coordinates are local
    } else if (textured) {
        texW = static_cast<float>(style.sprite->texture->width());
        texH = static_cast<float>(style.sprite->texture->height());
        const IntRect& r = style.sprite->rect;
        rx = static_cast<float>(r.x);
        ry = static_cast<float>(r.y);
        rw = static_cast<float>(r.width);
        rh = static_cast<float>(r.height);
    }

    // Emits the vertices of one cross-section at parameter t between columns a and b.
    auto emit = [&](const Column& a, const Column& b, float t, float uLocal) {
        int first = static_cast<int>(vertices.size());
        Vector2 c = a.center + (b.center - a.center) * t;
        Vector2 off = a.offset + (b.offset - a.offset) * t;
        Color col = Color::Lerp(a.color, b.color, t);
        float tu = textured ? std::clamp((rx + uLocal * rw) / texW, 0.0f, 1.0f) : 0.0f;
        for (const Band& band : s.bands) {
            for (int r = 0; r < 2; ++r) {
                float w = r == 0 ? band.w0 : band.w1;
                float v = r == 0 ? band.v0 : band.v1;
                Vector2 p = c + off * (1.0f - 2.0f * w);
                float tv = textured ? std::clamp((ry + v * rh) / texH, 0.0f, 1.0f) : 0.0f;
                // Upright quads are blitted as rectangles: snapping their corners to whole
                // pixels makes neighbouring quads meet exactly (no 1-pixel seams).
                if (transposed)
                    vertices.push_back(Vertex{std::round(view.ToX(p.x)), std::round(view.ToY(p.y)), col, tv, tu});
                else
                    vertices.push_back(Vertex{view.ToX(p.x), view.ToY(p.y), col, tu, tv});
            }
        }
        return first;
    };

    // Quads between joined columns; a cross-section is shared with the previous
    // piece when it sits at the same place in the same texture repeat.
    int previousEnd = -1;     // first vertex of the last emitted end cross-section
    float previousEndU = -1;  // its local u
    for (size_t i = 1; i < s.columns.size(); ++i) {
        const Column& a = s.columns[i - 1];
        const Column& b = s.columns[i];
        if (!b.joinsPrevious) {
            previousEnd = -1;
            continue;
        }
        // The software renderer fills a triangle by walking its bounding box, so a
        // long slanted quad costs far more than its area: cut slanted segments into
        // pieces a few widths long (measured: twice as fast at 45°). Upright and
        // level ones stay whole, which is also what lets them be blitted.
        float pieces = 1.0f;
        if (a.center.x != b.center.x && a.center.y != b.center.y) {
            float lengthPx = Vector2::Distance(a.center, b.center) * view.pixelsPerUnit;
            float widthPx = 2.0f * std::max(a.offset.magnitude(), b.offset.magnitude()) * view.pixelsPerUnit;
            pieces = lengthPx / std::max(48.0f, 3.0f * widthPx);
        }
        ForEachRepeat(a.u, b.u, [&](float t0, float t1, float l0, float l1) {
            const int cuts = std::clamp(static_cast<int>(std::ceil(pieces * (t1 - t0))), 1, 64);
            for (int k = 0; k < cuts; ++k) {
                float fa = static_cast<float>(k) / cuts, fb = static_cast<float>(k + 1) / cuts;
                float ta = t0 + (t1 - t0) * fa, tb = k + 1 == cuts ? t1 : t0 + (t1 - t0) * fb;
                float la = l0 + (l1 - l0) * fa, lb = k + 1 == cuts ? l1 : l0 + (l1 - l0) * fb;
                // Within a repeat consecutive pieces share their seam; across a wrap
                // the local u changes, so a new cross-section starts there.
                int start = previousEnd >= 0 && (k > 0 || previousEndU == la) ? previousEnd : emit(a, b, ta, la);
                int end = emit(a, b, tb, lb);
                // Which diagonal splits the quad decides which rectangles the software
                // renderer recognises for its blit: with the start's left corner as the
                // fan, level ones; with the other diagonal, upright ones. Measured, not
                // documented: the pixel tests hold it in place.
                for (int r = 0; r < rows; r += 2) {
                    int i0 = start + r, i1 = start + r + 1, j0 = end + r, j1 = end + r + 1;
                    if (transposed)
                        indices.insert(indices.end(), {i0, j0, i1, i1, j0, j1});
                    else
                        indices.insert(indices.end(), {i0, j0, j1, i0, j1, i1});
                }
                previousEnd = end;
                previousEndU = lb;
            }
        });
    }
    return transposed;
}

Strip::Buffers& Strip::Shared() {
    static Buffers b;
    return b;
}

namespace {

// True when every vertex lies beyond the same side of the viewport.
bool OutsideView(const std::vector<Vertex>& vertices, const IntRect& vp) {
    float minX = vertices[0].x, maxX = minX, minY = vertices[0].y, maxY = minY;
    for (const Vertex& v : vertices) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    return maxX < vp.x || minX > vp.x + vp.width || maxY < vp.y || minY > vp.y + vp.height;
}

}  // namespace

Strip::Strip(const StripRamp& ramp) : _ramp(ramp), _buffers(Shared()) {
    _buffers.points.clear();
    _buffers.vertices.clear();
    _buffers.indices.clear();
}

void Strip::Submit(DrawList& out, const WorldToScreen& view, StripStyle style, SpriteMaterial material,
                   StripCulling culling) {
    Buffers& b = _buffers;
    const Sprite* sprite = style.sprite && style.sprite->texture ? style.sprite : nullptr;
    style.sprite = sprite;
    style.allowTransposed = true;
    const bool transposed =
        BuildStrip(b.points.data(), static_cast<int>(b.points.size()), style, view, b.vertices, b.indices);
    if (b.vertices.empty()) return;
    if (culling == StripCulling::SkipOutsideView && OutsideView(b.vertices, view.viewport)) return;

    const Texture* texture = nullptr;
    if (sprite) {
        texture = material == SpriteMaterial::Greyscale ? &sprite->texture->Greyscale() : sprite->texture;
        if (transposed) texture = &texture->Transposed(sprite->rect);
    }
    out.AddGeometry(texture, b.vertices.data(), static_cast<int>(b.vertices.size()), b.indices.data(),
                    static_cast<int>(b.indices.size()),
                    material == SpriteMaterial::Additive ? BlendMode::Additive : BlendMode::Alpha);
}

}  // namespace engine
