// text_format.h: how the runner's messages show texts and numbers.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/math.h"
#include "platform/store/printable_text.h"

namespace runner {

// "text" with quotes and backslashes escaped.
std::string quoted(std::string_view text);
// `text` with control characters written as escapes; the store's messages show paths the same way.
using engine::printable;
// A decimal in fixed notation ("2", "-0.5", "12.25"; no sign "+", no exponent), the whole text,
// read as std::from_chars reads it, also where the library lacks floating-point from_chars.
bool parseFixedDecimal(std::string_view text, double& out);
// The same through strtod, for a library without floating-point from_chars (tested against it).
bool parseFixedDecimalByStrtod(std::string_view text, double& out);
// Up to 9 significant digits, no trailing zeros: 0.001, 2.5, 30.
std::string formatNumber(double value);
// Up to 6 significant digits: a float the game computed, without its rounding noise.
std::string formatFloat(float value);
// "(x, y, z)" in formatFloat's digits.
std::string formatVector(float x, float y, float z);
// Eight hex digits RRGGBBAA, each channel round(c * 255) of the channel clamped to 0..1.
std::string formatColor(const engine::Color& c);
// "x 1100 y 600 w 280 h 90", in formatFloat's digits.
std::string formatRect(const engine::Rect& r);

}  // namespace runner
