// screenshot.h: the frame as drawn, read back from the GL back buffer and written as a PNG.
#pragma once

#include <string>

namespace sdl {

// Reads width x height pixels of the current framebuffer (bottom-up in GL), flips them and
// writes an RGB PNG. On failure returns false with one line in `error`.
bool writeFramebufferPng(const std::string& path, int width, int height, std::string& error);

}  // namespace sdl
