/*
 * Lays out a string at output-pixel size and draws it with colour, outline and shadow.
 * UpdateLayout converts the canvas-unit settings to pixels and hands them to the TextLayout
 * member, and both Draw and the preferred-size getters go through it. Draw also records the canvas
 * scale, which the getters reuse to convert their results back to canvas units.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/render/RenderBackend.h"
#include "engine/text/Fonts.h"
#include "engine/ui/RectTransform.h"

namespace engine {

QV_COMPONENT(Text, Graphic) {
    f.Add("text", &Text::text)
        .Add("font", &Text::font)
        .Add("fontSize", &Text::fontSize)
        .Add("fontStyle", &Text::fontStyle)
        .Add("alignment", &Text::alignment)
        .Add("lineSpacing", &Text::lineSpacing)
        .Add("supportRichText", &Text::supportRichText)
        .Add("horizontalOverflow", &Text::horizontalOverflow)
        .Add("resizeTextForBestFit", &Text::resizeTextForBestFit)
        .Add("resizeTextMinSize", &Text::resizeTextMinSize)
        .Add("resizeTextMaxSize", &Text::resizeTextMaxSize)
        .Add("outline", &Text::outline)
        .Add("outlineColor", &Text::outlineColor)
        .Add("outlineWidth", &Text::outlineWidth)
        .Add("shadow", &Text::shadow)
        .Add("shadowColor", &Text::shadowColor)
        .Add("shadowOffset", &Text::shadowOffset);
}

Font* Text::EffectiveFont() const { return font ? font : Fonts::Get(Fonts::BODY); }

const TextLayout& Text::UpdateLayout(float scale) {
    // Kept for preferredWidth and preferredHeight; until a first layout it is 1, so they measure
    // at one pixel per unit.
    _scale = scale;
    const RectTransform* rt = rectTransform();
    const Rect r = rt ? rt->rect() : Rect{};
    TextSettings s;
    s.font = EffectiveFont();
    const int size = resizeTextForBestFit ? resizeTextMaxSize : fontSize;
    // A size of 32 at scale 1.5 becomes 48 pixels; the floor of 1 keeps tiny scales from rounding
    // to zero.
    s.fontSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale)));
    s.minSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(resizeTextMinSize) * scale)));
    s.bestFit = resizeTextForBestFit;
    s.style = fontStyle;
    s.alignment = alignment;
    s.lineSpacing = lineSpacing;
    s.richText = supportRichText;
    s.horizontalOverflow = horizontalOverflow;
    // An enabled outline stays at least one pixel wide, however small the scale.
    s.outlineWidth = outline ? std::max(1, static_cast<int>(std::lround(outlineWidth * scale))) : 0;
    s.width = r.width * scale;
    s.height = r.height * scale;
    _layout.Update(text, s);
    return _layout;
}

float Text::preferredWidth() { return UpdateLayout(_scale).textWidth() / _scale; }
float Text::preferredHeight() { return UpdateLayout(_scale).textHeight() / _scale; }

void Text::Draw(const UiDrawContext& context) {
    if (text.empty()) return;
    const Color c = DrawColor(context);
    if (c.a <= 0.0f) return;
    const TextLayout& layout = UpdateLayout(context.scale);
    // screenRect includes the element's current transform scale, unlike the layout, which knows
    // only the canvas scale.
    const Rect out = context.ToOutput(screenRect());
    // Text may overflow its rectangle; cull by the rectangle grown by the overflow.
    const Rect bounds{out.x - layout.textWidth(), out.y - layout.textHeight(), out.width + 2 * layout.textWidth(),
                      out.height + 2 * layout.textHeight()};
    // A rectangle at x 50, 100 wide, with text 300 wide, is tested as -250 to 450, which covers
    // overflow to either side.
    if (context.Culled(bounds)) return;
    TextStyle style;
    style.color = c;
    // The outline follows the state tint, while the shadow colour is passed on as set.
    style.outlineColor = outlineColor * stateTint;
    style.shadow = shadow;
    style.shadowColor = shadowColor;
    style.shadowX = static_cast<int>(std::lround(shadowOffset.x * context.scale));
    // The sign flips because shadowOffset.y points up and output y points down: -3 at scale 2
    // becomes 6 pixels down.
    style.shadowY = static_cast<int>(std::lround(-shadowOffset.y * context.scale));
    // The rectangle as laid out at the canvas scale, against its on-screen size now.
    const RectTransform* rt = rectTransform();
    const float laidOutWidth = rt ? rt->rect().width * context.scale : out.width;
    // An element 200 units wide at canvas scale 1.5 is laid out at 300 pixels; shrunk to 270 on
    // screen, it gives k = 0.9. A zero width falls back to 1.
    const float k = laidOutWidth > 0 ? out.width / laidOutWidth : 1.0f;
    // Differences under one percent count as 1, so rounding noise does not resample glyphs meant
    // to be drawn 1:1.
    layout.Draw(*context.backend, out.x, out.y, style, std::fabs(k - 1.0f) < 0.01f ? 1.0f : k);
}

}  // namespace engine
