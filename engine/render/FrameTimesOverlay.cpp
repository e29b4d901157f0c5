#include "engine/render/FrameTimesOverlay.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/device/FrameTimes.h"
#include "engine/text/Font.h"

namespace engine {

namespace {

// Debian's DejaVu faces: monospaced first, so the columns of numbers stay still.
constexpr const char* FONT_FILES[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
                                      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};

void Quad(RenderBackend& b, float x, float y, float w, float h, Color c) {
    const Vertex v[4] = {{x, y, c}, {x + w, y, c}, {x + w, y + h, c}, {x, y + h, c}};
    const int index[6] = {0, 1, 2, 0, 2, 3};
    b.DrawGeometry(nullptr, v, 4, index, 6, BlendMode::Alpha);
}

}  // namespace

FrameTimesOverlay::FrameTimesOverlay(RenderSystem& render, const FrameTimes& times) : _render(render), _times(times) {
    for (const char* file : FONT_FILES) {
        std::error_code ec;
        if (std::filesystem::exists(file, ec) && (_font = LoadFont(file))) break;
    }
    _render.AddOverlay(this);
}

FrameTimesOverlay::~FrameTimesOverlay() { _render.RemoveOverlay(this); }

std::string FrameTimesOverlay::Text() const {
    const FrameCost m = _times.Mean();
    const auto ms = [](double s) { return s * 1000.0; };
    char text[256];
    std::snprintf(text, sizeof text,
                  "%5.1f fps\nframe   %6.2f ms\nsim     %6.2f ms\nrender  %6.2f ms\npresent %6.2f ms",
                  m.frame > 0 ? 1.0 / m.frame : 0.0, ms(m.frame), ms(m.simulation), ms(m.render), ms(m.present));
    return text;
}

void FrameTimesOverlay::DrawOverlay(RenderBackend& b, const IntRect& view) {
    if (!_visible) return;
    const float scale = static_cast<float>(view.height) / 1280.0f;
    const int pixels = std::max(8, static_cast<int>(TEXT_SIZE * scale));
    FontFace* face = _font ? _font->Face(pixels) : nullptr;
    const std::string text = Text();
    const float lineHeight = face ? static_cast<float>(face->lineSkip()) : static_cast<float>(pixels) * 1.2f;
    const float pad = 6.0f * scale;
    const float x0 = static_cast<float>(view.x) + pad, y0 = static_cast<float>(view.y) + pad;
    Quad(b, x0, y0, static_cast<float>(pixels) * 10.5f + 2 * pad, lineHeight * 5 + 2 * pad, Color(0, 0, 0, 0.6f));
    if (!face) return;
    float x = x0 + pad, y = y0 + pad;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            x = x0 + pad;
            y += lineHeight;
            continue;
        }
        const Glyph& g = face->Raster(c);
        if (g.texture) {
            SpriteDraw d;
            d.texture = g.texture;
            d.src = g.src;
            d.x = x + static_cast<float>(g.offsetX);
            d.y = y + static_cast<float>(g.offsetY);
            d.w = static_cast<float>(g.src.width);
            d.h = static_cast<float>(g.src.height);
            d.color = Color(0.6f, 1.0f, 0.6f, 1.0f);
            b.DrawSprite(d);
        }
        x += g.advance;
    }
}

}  // namespace engine
