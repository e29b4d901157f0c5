// A sprite: a rectangle of a texture with a pivot and a size in world units.
// Art is authored at the 720 × 1280 reference canvas (PIXELS_PER_UNIT pixels per world
// unit) and rasterised at the window's pixel density, so `density` texture pixels stand
// for one reference pixel.
#pragma once

#include <string>

#include "engine/core/Fields.h"
#include "engine/math/Vector.h"

namespace engine {

class Texture;

struct IntRect {
    int x = 0, y = 0, width = 0, height = 0;
};

/// Borders for 9-slicing, in reference pixels: left, bottom, right, top.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

struct Sprite {
    std::string name;
    const Texture* texture = nullptr;
    /// The sprite's pixels inside `texture` (top-left origin, texture pixels).
    IntRect rect;
    /// Pivot as a fraction of the size, from the bottom-left (0.5, 0.5 is the centre).
    Vector2 pivot{0.5f, 0.5f};
    /// Texture pixels per reference pixel.
    float density = 1.0f;
    SpriteBorder border;
    /// Drawn in this sprite's place wherever it is drawn, when set: the same picture in another
    /// look (a recoloured copy of the same size, pivot and border), chosen by a display option
    /// of the program. Never a sprite that itself has a look set.
    const Sprite* drawnAs = nullptr;
    /// Multiplies the opacity this sprite is drawn with (a display option that tones it down).
    float drawnAlpha = 1.0f;
    /// Reference pixels per world unit.
    static constexpr float PIXELS_PER_UNIT = 100.0f;

    /// The sprite that is drawn for this one (itself unless a look is set).
    const Sprite& Drawn() const { return drawnAs ? *drawnAs : *this; }

    /// Size in reference pixels (an image's native size).
    Vector2 nativeSize() const { return {rect.width / density, rect.height / density}; }
    /// Size in world units.
    Vector2 size() const { return nativeSize() / PIXELS_PER_UNIT; }
};

template <>
struct IsResource<Sprite> : std::true_type {
    static constexpr const char* name = "Sprite";
};

}  // namespace engine
