#include "engine/ui/Image.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

namespace engine {

QV_COMPONENT(Image, Graphic) {
    f.Add("sprite", &Image::sprite)
        .Add("imageType", &Image::type)
        .Add("fillMethod", &Image::fillMethod)
        .Add("fillOrigin", &Image::fillOrigin)
        .Add("fillAmount", &Image::fillAmount)
        .Add("fillClockwise", &Image::fillClockwise)
        .Add("fillCenter", &Image::fillCenter)
        .Add("preserveAspect", &Image::preserveAspect)
        .Add("material", &Image::material);
}

// Built on the first call and shared by later ones. Its pixels are opaque white, so a draw that
// uses it shows just the draw colour. Its size must match the IntRect{0, 0, 4, 4} that the drawing
// code takes as source when there is no sprite.
const Texture& WhiteTexture() {
    // Leaked on purpose, like every process-wide texture (see Fonts).
    static Texture* white = [] {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, 0xFFFFFFFFu);
        return new Texture(s, "white");
    }();
    return *white;
}

namespace {

// Where a ray from `c` at `degrees` leaves the unit square.
Vector2 RayToSquare(Vector2 c, float degrees) {
    const float rad = degrees * Mathf::Deg2Rad;
    const float dx = std::cos(rad), dy = std::sin(rad);
    float t = Mathf::Infinity;
    // Each side the ray heads for gives a distance t, and the nearest is where it leaves: from
    // (0.5, 0.5) at 0 degrees t is 0.5, giving (1, 0.5). The margin matters when c lies on a side.
    // From (0.5, 0) at 180 degrees rounding can leave dy just below zero, which without the margin
    // would give t = 0 and collapse the ray onto c.
    if (dx > 1e-6f) t = std::min(t, (1.0f - c.x) / dx);
    if (dx < -1e-6f) t = std::min(t, -c.x / dx);
    if (dy > 1e-6f) t = std::min(t, (1.0f - c.y) / dy);
    if (dy < -1e-6f) t = std::min(t, -c.y / dy);
    if (t == Mathf::Infinity) t = 0;
    return {Mathf::Clamp01(c.x + dx * t), Mathf::Clamp01(c.y + dy * t)};
}

}  // namespace

void Image::RadialFillPolygon(FillMethod method, int origin, float amount, bool clockwise, std::vector<Vector2>& out) {
    out.clear();
    amount = Mathf::Clamp01(amount);
    if (amount <= 0.0f) return;
    origin &= 3;
    Vector2 c;
    float start = 0, total = 0;
    const float dir = clockwise ? -1.0f : 1.0f;  // clockwise on screen is decreasing angle (y up)
    switch (method) {
        case FillMethod::Radial360: {
            static constexpr float starts[4] = {-90, 0, 90, 180};
            c = {0.5f, 0.5f};
            start = starts[origin];
            total = 360;
            break;
        }
        case FillMethod::Radial180: {
            static constexpr Vector2 centres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static constexpr float inward[4] = {90, 0, -90, 180};
            c = centres[origin];
            start = inward[origin] - dir * 90.0f;
            total = 180;
            break;
        }
        case FillMethod::Radial90: {
            static constexpr Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            static constexpr float inward[4] = {45, -45, -135, 135};
            c = corners[origin];
            start = inward[origin] - dir * 45.0f;
            total = 90;
            break;
        }
        default:
            return;  // linear fills are not radial
    }
    const float sweep = amount * total;
    out.push_back(c);
    out.push_back(RayToSquare(c, start));
    // Square corners inside the sweep, in sweep order (at most four).
    struct Corner {
        float travel;
        Vector2 p;
    };
    Corner found[4];
    int n = 0;
    static constexpr Vector2 square[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const Vector2& q : square) {
        if (q == c) continue;
        float a = std::atan2(q.y - c.y, q.x - c.x) * Mathf::Rad2Deg;
        float travel = Mathf::Repeat(dir * (a - start), 360.0f);
        if (travel > 1e-3f && travel < sweep - 1e-3f) found[n++] = Corner{travel, q};
    }
    for (int i = 1; i < n; ++i) {  // insertion sort of at most four
        for (int j = i; j > 0 && found[j].travel < found[j - 1].travel; --j) std::swap(found[j], found[j - 1]);
    }
    for (int i = 0; i < n; ++i) out.push_back(found[i].p);
    out.push_back(RayToSquare(c, start + dir * sweep));
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!sprite || !rt) return;
    const Vector2 size = sprite->nativeSize();
    rt->SetSizeWithCurrentAnchors(RectAxis::Horizontal, size.x);
    rt->SetSizeWithCurrentAnchors(RectAxis::Vertical, size.y);
}

Rect Image::Fit(const Rect& out) const {
    // Without a usable aspect the rectangle is returned unchanged, which also keeps the divisions
    // below away from zero.
    if (!sprite || sprite->rect.width <= 0 || sprite->rect.height <= 0 || out.height <= 0) return out;
    const float aspect = static_cast<float>(sprite->rect.width) / static_cast<float>(sprite->rect.height);
    // A rectangle wider than the sprite keeps its height and is narrowed. A square sprite in 200 ×
    // 100 becomes 100 × 100, moved right by 50.
    if (out.width / out.height > aspect) {
        const float w = out.height * aspect;
        return {out.x + (out.width - w) * 0.5f, out.y, w, out.height};
    }
    const float h = out.width / aspect;
    return {out.x, out.y + (out.height - h) * 0.5f, out.width, h};
}

void Image::DrawPiece(const UiDrawContext& context, const IntRect& src, float x0, float y0, float x1, float y1,
                      Color c) const {
    // Whole output pixels: pieces of a sliced panel meet without seams or blur.
    const float rx0 = std::round(x0), ry0 = std::round(y0), rx1 = std::round(x1), ry1 = std::round(y1);
    // Rounding can close a thin piece: edges at 10.2 and 10.4 both become 10 and nothing is drawn.
    // Slices with a zero border are dropped here too, so callers need not test for them.
    if (rx1 <= rx0 || ry1 <= ry0 || src.width <= 0 || src.height <= 0) return;
    SpriteDraw d;
    d.texture = sprite ? sprite->texture : &WhiteTexture();
    d.src = src;
    d.x = rx0;
    d.y = ry0;
    d.w = rx1 - rx0;
    d.h = ry1 - ry0;
    d.color = c;
    d.blend = material == SpriteMaterial::Additive ? BlendMode::Additive : BlendMode::Alpha;
    d.greyscale = material == SpriteMaterial::Greyscale;
    context.backend->DrawSprite(d);
}

void Image::Draw(const UiDrawContext& context) {
    Color c = DrawColor(context);
    const Sprite* own = sprite;
    if (own) c.a *= own->drawnAlpha;
    if (c.a <= 0.0f) return;
    // A sprite with a look set (Sprite::drawnAs) is drawn as that look by every path below,
    // which all read `sprite`; the field is the authored one again once drawn.
    sprite = own ? &own->Drawn() : nullptr;
    DrawLook(context, c);
    sprite = own;
}

void Image::DrawLook(const UiDrawContext& context, Color c) {
    if (sprite && !sprite->texture) return;
    if (type == ImageType::Simple || type == ImageType::Sliced) {
        const Vector3 axis = transform()->rotation() * Vector3::right;
        const float angle = std::atan2(axis.y, axis.x) * Mathf::Rad2Deg;
        if (std::fabs(angle) > 0.05f) return DrawRotated(context, c, angle);
    }
    const Rect out = context.ToOutput(screenRect());
    if (out.width <= 0 || out.height <= 0 || context.Culled(out)) return;
    const IntRect full = sprite ? sprite->rect : IntRect{0, 0, 4, 4};
    switch (type) {
        case ImageType::Sliced:
            if (sprite && !sprite->border.IsZero()) return DrawSliced(context, out, c);
            break;
        case ImageType::Tiled:
            if (sprite) return DrawTiled(context, out, c);
            break;
        case ImageType::Filled:
            return DrawFilled(context, preserveAspect ? Fit(out) : out, c);
        default:
            break;
    }
    const Rect r = preserveAspect ? Fit(out) : out;
    DrawPiece(context, full, r.x, r.y, r.x + r.width, r.y + r.height, c);
}

void Image::DrawRotated(const UiDrawContext& context, Color c, float angle) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const Rect local = rt->rect();
    const Vector3 scale = transform()->lossyScale();
    const float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
    // One local rectangle of the element, drawn turned about the element's rotation.
    auto piece = [&](const IntRect& src, float x0, float y0, float x1, float y1) {
        if (x1 <= x0 || y1 <= y0 || src.width <= 0 || src.height <= 0) return;
        const Vector3 w = transform()->TransformPoint({(x0 + x1) * 0.5f, (y0 + y1) * 0.5f, 0});
        const float cx = static_cast<float>(context.view.x) + w.x;
        const float cy = static_cast<float>(context.view.y + context.view.height) - w.y;
        SpriteDraw d;
        d.texture = sprite ? sprite->texture : &WhiteTexture();
        d.src = src;
        d.w = (x1 - x0) * sx;
        d.h = (y1 - y0) * sy;
        d.x = cx - d.w * 0.5f;
        d.y = cy - d.h * 0.5f;
        d.angle = -angle;
        d.flipX = scale.x < 0;
        d.flipY = scale.y < 0;
        d.color = c;
        d.blend = material == SpriteMaterial::Additive ? BlendMode::Additive : BlendMode::Alpha;
        d.greyscale = material == SpriteMaterial::Greyscale;
        context.backend->DrawSprite(d);
    };
    const IntRect full = sprite ? sprite->rect : IntRect{0, 0, 4, 4};
    if (type != ImageType::Sliced || !sprite || sprite->border.IsZero()) {
        Rect r = local;
        if (preserveAspect && sprite) {
            const Vector2 n = sprite->nativeSize();
            const float k = std::min(local.width / n.x, local.height / n.y);
            r = Rect{local.center().x - n.x * k * 0.5f, local.center().y - n.y * k * 0.5f, n.x * k, n.y * k};
        }
        piece(full, r.x, r.y, r.xMax(), r.yMax());
        return;
    }
    // Nine pieces in local units (borders are reference pixels = canvas units).
    const SpriteBorder& b = sprite->border;
    const IntRect& s = sprite->rect;
    const float density = sprite->density;
    const int sl = static_cast<int>(std::lround(b.left * density)),
              sr = static_cast<int>(std::lround(b.right * density));
    const int sb = static_cast<int>(std::lround(b.bottom * density)),
              st = static_cast<int>(std::lround(b.top * density));
    const float X[4] = {local.x, local.x + b.left, local.xMax() - b.right, local.xMax()};
    const float Y[4] = {local.yMax(), local.yMax() - b.top, local.y + b.bottom, local.y};  // top down
    const int SX[4] = {s.x, s.x + sl, s.x + s.width - sr, s.x + s.width};
    const int SY[4] = {s.y, s.y + st, s.y + s.height - sb, s.y + s.height};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !fillCenter) continue;
            piece(IntRect{SX[col], SY[row], SX[col + 1] - SX[col], SY[row + 1] - SY[row]}, X[col], Y[row + 1],
                  X[col + 1], Y[row]);
        }
    }
}

void Image::DrawSliced(const UiDrawContext& context, const Rect& out, Color c) const {
    const RectTransform* rt = rectTransform();
    const Rect local = rt->rect();
    // Output pixels per canvas unit along each axis (the canvas scale, and any scale of the element).
    const float sx = local.width > 0 ? out.width / local.width : context.scale;
    const float sy = local.height > 0 ? out.height / local.height : context.scale;
    const SpriteBorder& b = sprite->border;
    float dl = b.left * sx, dr = b.right * sx, db = b.bottom * sy, dt = b.top * sy;
    if (dl + dr > out.width && dl + dr > 0) {
        const float k = out.width / (dl + dr);
        dl *= k;
        dr *= k;
    }
    if (db + dt > out.height && db + dt > 0) {
        const float k = out.height / (db + dt);
        db *= k;
        dt *= k;
    }
    const IntRect& s = sprite->rect;
    const float density = sprite->density;
    const int sl = static_cast<int>(std::lround(b.left * density)),
              sr = static_cast<int>(std::lround(b.right * density));
    const int sb = static_cast<int>(std::lround(b.bottom * density)),
              st = static_cast<int>(std::lround(b.top * density));
    const float X[4] = {out.x, out.x + dl, out.x + out.width - dr, out.x + out.width};
    const float Y[4] = {out.y, out.y + dt, out.y + out.height - db, out.y + out.height};  // top down
    const int SX[4] = {s.x, s.x + sl, s.x + s.width - sr, s.x + s.width};
    const int SY[4] = {s.y, s.y + st, s.y + s.height - sb, s.y + s.height};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !fillCenter) continue;
            IntRect src{SX[col], SY[row], SX[col + 1] - SX[col], SY[row + 1] - SY[row]};
            DrawPiece(context, src, X[col], Y[row], X[col + 1], Y[row + 1], c);
        }
    }
}

void Image::DrawTiled(const UiDrawContext& context, const Rect& out, Color c) const {
    const Rect local = rectTransform()->rect();
    const float sx = local.width > 0 ? out.width / local.width : context.scale;
    const float sy = local.height > 0 ? out.height / local.height : context.scale;
    const Vector2 native = sprite->nativeSize();
    const float tw = native.x * sx, th = native.y * sy;
    const IntRect& s = sprite->rect;
    // The small slack keeps rounding from adding a sliver: a ratio of 3.00001 still gives three
    // columns. Tiles under one output pixel give zero and take the fallback below.
    const int cols = tw >= 1 ? static_cast<int>(std::ceil(out.width / tw - 1e-4f)) : 0;
    const int rows = th >= 1 ? static_cast<int>(std::ceil(out.height / th - 1e-4f)) : 0;
    // Limits the number of draws: 100 columns by 50 rows would be 5000 pieces, so the sprite is
    // stretched once over the whole rectangle instead.
    if (cols <= 0 || rows <= 0 || cols * rows > 4096) {
        DrawPiece(context, s, out.x, out.y, out.x + out.width, out.y + out.height, c);
        return;
    }
    // Tiles start at the bottom-left corner; the last row and column are cut.
    const float bottom = out.y + out.height;
    for (int r = 0; r < rows; ++r) {
        const float y1 = bottom - th * static_cast<float>(r);
        const float y0 = std::max(out.y, y1 - th);
        // The share of the tile that is visible. With a height of 250 and tiles of 100, the third
        // row has 50 left, so fy is 0.5 and half of the sprite's rows are used.
        const float fy = (y1 - y0) / th;
        // At least one source row is kept, because DrawPiece would drop an empty source and leave
        // a gap at the cut edge.
        const int srcH = std::max(1, static_cast<int>(std::lround(static_cast<float>(s.height) * fy)));
        for (int col = 0; col < cols; ++col) {
            const float x0 = out.x + tw * static_cast<float>(col);
            const float x1 = std::min(out.x + out.width, x0 + tw);
            const float fx = (x1 - x0) / tw;
            const int srcW = std::max(1, static_cast<int>(std::lround(static_cast<float>(s.width) * fx)));
            // Sprite rows run downwards, so starting at s.height - srcH keeps the sprite's bottom
            // part and cuts its top, matching tiles that are stacked from the bottom.
            DrawPiece(context, IntRect{s.x, s.y + s.height - srcH, srcW, srcH}, x0, y0, x1, y1, c);
        }
    }
}

void Image::DrawFilled(const UiDrawContext& context, Rect out, Color c) {
    const float amount = Mathf::Clamp01(fillAmount);
    if (amount <= 0.0f) return;
    const IntRect s = sprite ? sprite->rect : IntRect{0, 0, 4, 4};
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        const bool horizontal = fillMethod == FillMethod::Horizontal;
        const bool fromFar = (fillOrigin & 1) == 1;  // right, or top
        IntRect src = s;
        float x0 = out.x, y0 = out.y, x1 = out.x + out.width, y1 = out.y + out.height;
        if (horizontal) {
            // Source and output are cut by the same fraction, so the picture is revealed and not
            // squeezed. At 0.25 a sprite 64 wide gives 16 pixels, drawn over a quarter of the
            // rectangle. If the source rounds to zero, DrawPiece draws nothing.
            src.width = static_cast<int>(std::lround(static_cast<float>(s.width) * amount));
            if (fromFar) {
                src.x = s.x + s.width - src.width;
                x0 = x1 - out.width * amount;
            } else {
                x1 = x0 + out.width * amount;
            }
        } else {
            src.height = static_cast<int>(std::lround(static_cast<float>(s.height) * amount));
            if (fromFar) {  // from the top: output rows start at the top
                y1 = y0 + out.height * amount;
            } else {
                // Filling from the bottom needs the sprite's last rows, since row 0 is its top.
                src.y = s.y + s.height - src.height;
                y0 = y1 - out.height * amount;
            }
        }
        DrawPiece(context, src, x0, y0, x1, y1, c);
        return;
    }
    RadialFillPolygon(fillMethod, fillOrigin, amount, fillClockwise, _fan);
    if (_fan.size() < 3) return;
    const Texture* texture = sprite ? sprite->texture : &WhiteTexture();
    // DrawGeometry is given no greyscale flag, unlike a SpriteDraw, so the texture itself is
    // exchanged.
    if (material == SpriteMaterial::Greyscale) texture = &texture->Greyscale();
    const auto tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    _vertices.clear();
    _indices.clear();
    for (const Vector2& p : _fan) {
        Vertex v;
        v.x = out.x + p.x * out.width;
        // The polygon has y up, while output and texture rows go down, hence 1 - p.y both here and
        // in v.
        v.y = out.y + (1.0f - p.y) * out.height;
        v.color = c;
        // Texture coordinates are fractions of the whole texture, not of the sprite's part of it.
        // With s.x 64, s.width 32 and a texture 256 wide, p.x = 0.5 gives 80 / 256 = 0.3125.
        v.u = (static_cast<float>(s.x) + p.x * static_cast<float>(s.width)) / tw;
        v.v = (static_cast<float>(s.y) + (1.0f - p.y) * static_cast<float>(s.height)) / th;
        _vertices.push_back(v);
    }
    // Each triangle joins the centre to two neighbouring outline points: four points give 0, 1, 2
    // and 0, 2, 3.
    for (int i = 1; i + 1 < static_cast<int>(_fan.size()); ++i) {
        _indices.push_back(0);
        _indices.push_back(i);
        _indices.push_back(i + 1);
    }
    context.backend->DrawGeometry(texture, _vertices.data(), static_cast<int>(_vertices.size()), _indices.data(),
                                  static_cast<int>(_indices.size()),
                                  material == SpriteMaterial::Additive ? BlendMode::Additive : BlendMode::Alpha);
}

}  // namespace engine
