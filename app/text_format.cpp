// text_format.cpp
#include "app/text_format.h"

#include <sstream>

namespace runner {

// Formats text and numbers for messages, with quotes and backslashes escaped so that the end of a
// quoted text is clear.
std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string formatNumber(double value) {
    std::ostringstream s;
    // Nine significant digits hide binary rounding: 0.1 + 0.2 prints as 0.3.
    s.precision(9);
    s << value;
    return s.str();
}

}  // namespace runner
