// text_format.cpp
#include "runner/text_format.h"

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

namespace {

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

}  // namespace runner
