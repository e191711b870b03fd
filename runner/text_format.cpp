// text_format.cpp
#include "runner/text_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace runner {

std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string printable(std::string_view text) {
    std::string out;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7f) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

namespace {

int channel(float c) {
    float clamped = std::isnan(c) ? 0.0f : std::clamp(c, 0.0f, 1.0f);
    return static_cast<int>(std::lround(clamped * 255.0f));
}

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
    char text[9];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X", channel(c.r), channel(c.g), channel(c.b), channel(c.a));
    return text;
}

std::string formatRect(const engine::Rect& r) {
    return "x " + formatFloat(r.x) + " y " + formatFloat(r.y) + " w " + formatFloat(r.width) + " h " +
           formatFloat(r.height);
}

}  // namespace runner
