// Image: draws a sprite in its rectangle — stretched (Simple), 9-sliced by the
// sprite's border (Sliced: corners at their native size, edges and centre
// stretched, so panels stay crisp at any size), repeated (Tiled) or partly filled
// (Filled: bars and radial timers). Without a sprite it draws a plain rectangle of
// its colour.
//
// Costs, on the software renderer: Simple, Sliced, Tiled and the Horizontal /
// Vertical fills are unrotated sprite copies (9 for a sliced panel); only the
// radial fills are triangles.
//
// Fill origins (fillOrigin):
//   Horizontal: 0 left, 1 right          Vertical: 0 bottom, 1 top
//   Radial90:   0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right (the corner)
//   Radial180:  0 bottom, 1 left, 2 top, 3 right (the edge the arc stands on)
//   Radial360:  0 bottom, 1 right, 2 top, 3 left (where the sweep starts)
#pragma once

#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType : uint8_t { Simple, Sliced, Tiled, Filled };
enum class FillMethod : uint8_t { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
public:
    const Sprite* sprite = nullptr;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    /// 0 (nothing) to 1 (all of it).
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    /// Sliced: draw the centre piece (false leaves a frame).
    bool fillCenter = true;
    /// Simple and Filled: keep the sprite's aspect inside the rectangle (centred).
    bool preserveAspect = false;
    /// Default, Additive (glows) or Greyscale (locked items).
    SpriteMaterial material = SpriteMaterial::Default;

    void SetFillAmount(float amount) { fillAmount = amount < 0 ? 0 : (amount > 1 ? 1 : amount); }
    /// Sizes the rectangle to the sprite's native size (reference pixels).
    void SetNativeSize();

    /// The filled region of a radial fill as a triangle fan (centre first) in
    /// normalised rectangle coordinates (0..1, y up); empty when nothing is filled.
    static void RadialFillPolygon(FillMethod method, int origin, float amount, bool clockwise,
                                  std::vector<Vector2>& out);

    void Draw(const UiDrawContext& context) override;

private:
    void DrawLook(const UiDrawContext& context, Color c);
    void DrawPiece(const UiDrawContext& context, const IntRect& src, float x0, float y0, float x1, float y1,
                   Color c) const;
    void DrawSliced(const UiDrawContext& context, const Rect& out, Color c) const;
    /// A turned element (a wiggling chest, a spinning icon): simple and sliced images
    /// draw as rotated copies about their own centres.
    void DrawRotated(const UiDrawContext& context, Color c, float angle) const;
    void DrawTiled(const UiDrawContext& context, const Rect& out, Color c) const;
    void DrawFilled(const UiDrawContext& context, Rect out, Color c);
    Rect Fit(const Rect& out) const;
    std::vector<Vector2> _fan;  // reused by radial fills
    std::vector<Vertex> _vertices;
    std::vector<int> _indices;
};

/// A 4 × 4 white texture: the image of a sprite-less Image.
const Texture& WhiteTexture();

namespace detail {
template <>
struct EnumNames<ImageType> {
    static std::vector<std::pair<std::string, int64_t>> Get() {
        return {{"Simple", 0}, {"Sliced", 1}, {"Tiled", 2}, {"Filled", 3}};
    }
};
template <>
struct EnumNames<FillMethod> {
    static std::vector<std::pair<std::string, int64_t>> Get() {
        return {{"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2}, {"Radial180", 3}, {"Radial360", 4}};
    }
};
}  // namespace detail

}  // namespace engine
