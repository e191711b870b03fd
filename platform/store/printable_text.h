// printable_text.h: outside text (a path, a typed value) as a message shows it.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// `text` with control characters written as escapes (\n, \t, \x1b, ...), so a message that
// shows what was typed, or a path as it was given, stays one line.
std::string printable(std::string_view text);

}  // namespace engine
