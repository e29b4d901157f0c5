/*
 * Splits a marked-up string into visible text and sorted colour spans. Parse collects the tags,
 * pairs them, then hands the source between paired tags to Emit, which appends to the text and
 * records the span. Tags hold offsets into the source, spans hold offsets into the visible text.
 * The stack serves twice, for pairing and then for the current colour, and must be empty before
 * each use.
 */
#include "engine/text/RichText.h"

namespace engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

constexpr std::string_view OPEN = "<color=";
constexpr std::string_view CLOSE = "</color>";

}  // namespace

// Writes `out` only on success. Each pair of digits makes one channel: "#FF8000" gives 255/255,
// 128/255 and 0/255, and alpha keeps its initial 1 because there is no fourth pair.
bool RichText::ParseHexColor(std::string_view hex, Color& out) {
    if (hex.empty() || hex[0] != '#' || (hex.size() != 7 && hex.size() != 9)) return false;
    float channel[4] = {1, 1, 1, 1};
    for (size_t k = 0; k + 1 < hex.size(); k += 2) {
        int hi = HexDigit(hex[k + 1]), lo = HexDigit(hex[k + 2]);
        if (hi < 0 || lo < 0) return false;
        channel[k / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = Color(channel[0], channel[1], channel[2], channel[3]);
    return true;
}

void RichText::Emit(std::string_view piece, const Color* color) {
    // Newlines as written in content ("\n" as two characters) become real ones.
    size_t start = _text.size();
    for (size_t i = 0; i < piece.size(); ++i) {
        if (piece[i] == '\\' && i + 1 < piece.size() && piece[i + 1] == 'n') {
            _text.push_back('\n');
            ++i;
        } else {
            _text.push_back(piece[i]);
        }
    }
    if (!color || _text.size() == start) return;
    auto begin = static_cast<uint32_t>(start), end = static_cast<uint32_t>(_text.size());
    // Adjacent runs of one colour merge: two neighbouring tag pairs of the same colour around "a"
    // and "b" give a single span 0..2.
    if (!_spans.empty() && _spans.back().end == begin && _spans.back().color == *color) {
        _spans.back().end = end;  // same colour continues across a literal tag
    } else {
        _spans.push_back(ColorSpan{begin, end, *color});
    }
}

void RichText::Parse(std::string_view source, bool markup) {
    _text.clear();
    _spans.clear();
    _tags.clear();
    _stack.clear();
    if (!markup) {
        Emit(source, nullptr);
        return;
    }
    // 1. Every well-formed tag.
    for (size_t i = source.find('<'); i != std::string_view::npos; i = source.find('<', i + 1)) {
        std::string_view rest = source.substr(i);
        if (rest.substr(0, CLOSE.size()) == CLOSE) {
            _tags.push_back(Tag{static_cast<uint32_t>(i), static_cast<uint32_t>(CLOSE.size()), false, false, {}});
        } else if (rest.substr(0, OPEN.size()) == OPEN) {
            size_t close = rest.find('>');
            Color c;
            if (close != std::string_view::npos && ParseHexColor(rest.substr(OPEN.size(), close - OPEN.size()), c))
                _tags.push_back(Tag{static_cast<uint32_t>(i), static_cast<uint32_t>(close + 1), true, false, c});
        }
    }
    // 2. Pair them; whatever stays unpaired is literal text.
    for (uint32_t t = 0; t < _tags.size(); ++t) {
        // A closing tag takes the nearest opening tag still waiting. With two opening tags and one
        // closing tag, the inner one is paired and the outer one stays in the text.
        if (_tags[t].open) {
            _stack.push_back(t);
        } else if (!_stack.empty()) {
            _tags[_stack.back()].paired = true;
            _tags[t].paired = true;
            _stack.pop_back();
        }
    }
    _stack.clear();
    // 3. Emit the visible text with the colour on top of the stack.
    size_t pos = 0;
    for (const Tag& tag : _tags) {
        // Skipping an unpaired tag leaves `pos` before it, so its characters go out with the next
        // piece.
        if (!tag.paired) continue;
        const Color* current = _stack.empty() ? nullptr : &_tags[_stack.back()].color;
        Emit(source.substr(pos, tag.at - pos), current);
        pos = tag.at + tag.length;
        if (tag.open) {
            _stack.push_back(static_cast<uint32_t>(&tag - _tags.data()));
        } else {
            // Paired tags are properly nested, so the stack holds the matching opening tag here.
            _stack.pop_back();
        }
    }
    // Each paired tag is closed by now, so the tail takes the base colour.
    Emit(source.substr(pos), nullptr);
}

int RichText::SpanAt(uint32_t offset) const {
    for (size_t s = 0; s < _spans.size(); ++s) {
        // Spans are sorted, so an offset before this one lies in a gap and no later span can hold
        // it.
        if (offset < _spans[s].begin) return -1;
        if (offset < _spans[s].end) return static_cast<int>(s);
    }
    return -1;
}

}  // namespace engine
