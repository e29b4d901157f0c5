// Rich text: the markup of interface strings. `<color=#RRGGBB>…</color>` (or
// #RRGGBBAA) colours a span; spans nest, the innermost colour winning. A line
// break is a newline character or the two characters `\n` as written in content.
//
// What must stay true:
// - Markup that is not well formed is shown literally: an unknown or malformed tag,
//   a `</color>` without an opening tag, an opening tag that is never closed.
// - Parsing reuses its buffers: re-parsing a string of a length seen before
//   allocates nothing (counters change every frame).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

/// A run of the visible text drawn in one colour (byte offsets into RichText::text).
struct ColorSpan {
    uint32_t begin = 0;
    uint32_t end = 0;
    Color color = Color::white;
    bool operator==(const ColorSpan&) const = default;
};

class RichText {
public:
    /// Parses `source`; with `markup` false the text is taken as it is (line breaks still apply).
    void Parse(std::string_view source, bool markup = true);

    /// The visible text, tags removed and `\n` turned into newlines.
    const std::string& text() const { return _text; }
    /// Coloured runs, sorted and not overlapping; text outside them takes the base colour.
    const std::vector<ColorSpan>& spans() const { return _spans; }
    /// The index of the span holding byte `offset`, or -1 for the base colour.
    int SpanAt(uint32_t offset) const;

    /// Reads "#RRGGBB" or "#RRGGBBAA"; false if `hex` is neither.
    static bool ParseHexColor(std::string_view hex, Color& out);

private:
    struct Tag {
        uint32_t at = 0;      // position in the source
        uint32_t length = 0;  // bytes of the tag
        bool open = false;
        bool paired = false;
        Color color;
    };
    void Emit(std::string_view piece, const Color* color);

    std::string _text;
    std::vector<ColorSpan> _spans;
    std::vector<Tag> _tags;
    std::vector<uint32_t> _stack;
};

}  // namespace engine
