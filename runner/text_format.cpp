// text_format.cpp
#include "runner/text_format.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <system_error>

namespace runner {

// Turns texts, numbers, vectors, colours and rectangles into the strings the runner's messages
// show. formatNumber and formatFloat share format and differ in their digits, and the vector and
// rectangle forms are built from formatFloat.
std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

bool parseFixedDecimalByStrtod(std::string_view text, double& out) {
    // Check the fixed form here, then let strtod read it; from_chars also takes the words for
    // infinity and not-a-number, in any case, which callers then refuse as they see fit.
    std::size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
    std::string word(text.substr(i));
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (word == "inf" || word == "infinity" || word == "nan") {
        const double v =
            word == "nan" ? std::numeric_limits<double>::quiet_NaN() : std::numeric_limits<double>::infinity();
        out = i == 1 ? -v : v;
        return true;
    }
    bool digits = false, point = false;
    for (; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9')
            digits = true;
        else if (text[i] == '.' && !point)
            point = true;
        else
            return false;
    }
    if (!digits) return false;
    const std::string copy(text);
    errno = 0;
    out = std::strtod(copy.c_str(), nullptr);
    return errno != ERANGE;
}

bool parseFixedDecimal(std::string_view text, double& out) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out, std::chars_format::fixed);
    return ec == std::errc() && ptr == end && !text.empty();
#else
    // An older libc++ (emscripten 3.1's) reads only whole numbers with from_chars.
    return parseFixedDecimalByStrtod(text, out);
#endif
}

namespace {

// NaN is caught first because clamp would let it through and lround has no defined result for it.
// 0.5 becomes 128, and 1.2 is clamped and becomes 255.
int channel(float c) {
    float clamped = std::isnan(c) ? 0.0f : std::clamp(c, 0.0f, 1.0f);
    return static_cast<int>(std::lround(clamped * 255.0f));
}

// In the stream's default notation precision counts significant digits, so 1234567 at 6 digits
// reads 1.23457e+06.
std::string format(double value, int digits) {
    std::ostringstream s;
    s.precision(digits);
    s << value;
    return s.str();
}

}  // namespace

std::string formatNumber(double value) { return format(value, 9); }

std::string formatFloat(float value) {
    // -0 reads as 0: a sign nobody asked about only confuses a failure message.
    return format(value == 0.0f ? 0.0 : static_cast<double>(value), 6);
}

std::string formatVector(float x, float y, float z) {
    return "(" + formatFloat(x) + ", " + formatFloat(y) + ", " + formatFloat(z) + ")";
}

std::string formatColor(const engine::Color& c) {
    // Room for eight digits and the terminating zero; channel stays within 0..255, so no part
    // needs more than two digits.
    char text[9];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X", channel(c.r), channel(c.g), channel(c.b), channel(c.a));
    return text;
}

std::string formatRect(const engine::Rect& r) {
    return "x " + formatFloat(r.x) + " y " + formatFloat(r.y) + " w " + formatFloat(r.width) + " h " +
           formatFloat(r.height);
}

}  // namespace runner
