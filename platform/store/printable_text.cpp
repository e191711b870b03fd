// printable_text.cpp
#include "platform/store/printable_text.h"

#include <cstdio>

namespace engine {

// Copies byte by byte and escapes only control bytes, so 0x1b becomes the four characters \x1b.
// Bytes from 0x80 up pass through, which keeps UTF-8 readable.
std::string printable(std::string_view text) {
    std::string out;
    for (char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and would pass the `< 0x20` test.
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

}  // namespace engine
