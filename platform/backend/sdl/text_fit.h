// text_fit.h: how a label's text is broken into lines and sized to its rectangle. Pure: it only
// asks a measure for widths and ink, so it is tested with a real font and with a fake one.
#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/ui.h"

namespace sdl {

// The ink of one line of text drawn at a pixel size, relative to the pen at the line's top-left:
// what a player sees, so fitting and aligning by it keeps letters, not empty line space, inside
// the rectangle. A line with no visible glyph has no ink (empty()).
struct LineInk {
    float advance = 0;          // where the pen ends up
    float left = 0, right = 0;  // ink extent along x
    float top = 0, bottom = 0;  // ink extent along y (down)
    bool empty() const { return right <= left || bottom <= top; }
};

class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    virtual LineInk measure(std::string_view line, float pixelSize) const = 0;
    // The distance from one line's top to the next.
    virtual float lineHeight(float pixelSize) const = 0;
};

struct FittedLine {
    std::string_view text;
    LineInk ink;
};

struct FittedText {
    float pixelSize = 0;
    std::vector<FittedLine> lines;
    // The block's ink relative to the first line's pen (top-left); none when nothing shows.
    float left = 0, right = 0, top = 0, bottom = 0;
    bool hasInk = false;
    float width() const { return right - left; }
    float height() const { return bottom - top; }
};

// Sizes smaller than this are not tried: a label that cannot fit at it spills instead.
inline constexpr float kSmallestTextPixels = 4.0f;

// Breaks `text` into lines: at line breaks always, and for the wrapping modes also greedily at
// spaces so no line is wider than `width` (a word wider than the box is broken between
// letters). Spaces at a wrap point are dropped.
std::vector<std::string_view> breakLines(const TextMeasure& measure, std::string_view text, float pixelSize,
                                         float width, bool wrap);

// Lays `text` out for a box of width x height pixels: Overflow and Wrap keep `pixelSize`;
// Shrink and WrapShrink take the largest size up to `pixelSize` whose ink fits the box.
FittedText fitText(const TextMeasure& measure, std::string_view text, float pixelSize, float width, float height,
                   engine::TextOverflow overflow);

}  // namespace sdl
