// screenshot.h: the frame as drawn, read back from the GL back buffer and written as a PNG.
#pragma once

#include <string>

#include <cstdint>
#include <vector>

namespace sdl {

// Reads a rectangle of the current framebuffer given top-left (screen coordinates, Y down) as
// RGB rows top-down. The rectangle must lie on the framebuffer of `screenHeight` rows.
bool readFramebuffer(int x, int y, int width, int height, int screenHeight, std::vector<std::uint8_t>& rgb,
                     std::string& error);

// Reads width x height pixels of the current framebuffer (bottom-up in GL), flips them and
// writes an RGB PNG. On failure returns false with one line in `error`.
bool writeFramebufferPng(const std::string& path, int width, int height, std::string& error);

}  // namespace sdl
