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

// Writes RGB rows top-down as a PNG at `path`, a name that backend::screenshotNameProblem
// accepts. The picture goes into a new file beside the target, which then replaces the target
// in one step: a target that is a symbolic link, or anything but a plain file, is refused, so a
// link is never written through and a half-written picture is never left under the name. On
// failure returns false with one line in `error`, and the target is as it was.
bool writePngFile(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb,
                  std::string& error);

// Reads width x height pixels of the current framebuffer (bottom-up in GL), flips them and
// writes an RGB PNG with writePngFile. On failure returns false with one line in `error`.
bool writeFramebufferPng(const std::string& path, int width, int height, std::string& error);

}  // namespace sdl
