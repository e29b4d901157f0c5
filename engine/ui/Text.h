// Text: a string drawn in its rectangle through the text module — font, size,
// style, alignment, rich-text colour spans, line spacing, wrap, best fit, and an
// optional outline and drop shadow to stay readable over busy art.
//
// What must stay true:
// - Sizes are canvas units (reference pixels); the layout is made at the canvas's
//   output size, so glyphs are rasterised at the size they appear and drawn 1:1.
// - The layout is rebuilt only when the string, a layout setting or the rectangle
//   changes; colour, alpha, outline and shadow colours are applied at draw time.
// - A transient scale of the element (a button pressed) draws the same layout
//   scaled instead of rasterising new sizes.
#pragma once

#include <string>
#include <string_view>

#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
public:
    std::string text;
    /// Null: the body face ("Fonts/Body").
    Font* font = nullptr;
    int fontSize = 32;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    bool supportRichText = true;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    /// Shrinks between resizeTextMinSize and resizeTextMaxSize to fit the rectangle (fontSize is then ignored).
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    bool outline = false;
    Color outlineColor = Color(0.02f, 0.03f, 0.08f, 1.0f);
    /// Canvas units.
    float outlineWidth = 2.0f;
    bool shadow = false;
    Color shadowColor = Color(0, 0, 0, 0.55f);
    /// Canvas units, x right and y up.
    Vector2 shadowOffset{2.0f, -3.0f};

    /// Replaces the string (no work if it is the same; the capacity is kept).
    void SetText(std::string_view value) {
        if (value != text) text.assign(value.data(), value.size());
    }
    /// The layout for the current settings at `scale` output pixels per canvas unit.
    const TextLayout& UpdateLayout(float scale);
    /// Size the text needs, canvas units (for the canvas scale of the last draw).
    float preferredWidth();
    float preferredHeight();
    /// The font in use (the body face when none is set).
    Font* EffectiveFont() const;

    void Draw(const UiDrawContext& context) override;

private:
    TextLayout _layout;
    float _scale = 1.0f;
};

namespace detail {
template <>
struct EnumNames<TextAnchor> {
    static std::vector<std::pair<std::string, int64_t>> Get() {
        return {{"UpperLeft", 0},   {"UpperCenter", 1}, {"UpperRight", 2},  {"MiddleLeft", 3}, {"MiddleCenter", 4},
                {"MiddleRight", 5}, {"LowerLeft", 6},   {"LowerCenter", 7}, {"LowerRight", 8}};
    }
};
template <>
struct EnumNames<FontStyle> {
    static std::vector<std::pair<std::string, int64_t>> Get() {
        return {{"Normal", 0}, {"Bold", 1}, {"Italic", 2}, {"BoldAndItalic", 3}};
    }
};
template <>
struct EnumNames<HorizontalWrapMode> {
    static std::vector<std::pair<std::string, int64_t>> Get() { return {{"Wrap", 0}, {"Overflow", 1}}; }
};
}  // namespace detail

}  // namespace engine
