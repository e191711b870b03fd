// screenshot.cpp
#include "platform/backend/sdl/screenshot.h"

#include <stb_image_write.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/backend/sdl/gl_flavour.h"

namespace sdl {

bool readFramebuffer(int x, int y, int width, int height, int screenHeight, std::vector<std::uint8_t>& rgb,
                     std::string& error) {
    const auto w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
    // RGBA is the one format OpenGL ES (and WebGL) always reads back; the alpha is dropped below.
    std::vector<unsigned char> pixels(w * 4 * h);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    // GL counts rows from the bottom.
    glReadPixels(x, screenHeight - y - height, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    if (glGetError() != GL_NO_ERROR) {
        error = "the frame could not be read back";
        return false;
    }
    rgb.resize(w * 3 * h);
    for (std::size_t r = 0; r < h; ++r) {
        const unsigned char* from = &pixels[(h - 1 - r) * w * 4];
        std::uint8_t* to = &rgb[r * w * 3];
        for (std::size_t c = 0; c < w; ++c, from += 4, to += 3) std::memcpy(to, from, 3);
    }
    return true;
}

bool writeFramebufferPng(const std::string& path, int width, int height, std::string& error) {
    if (path.empty()) {
        error = "screenshot: no file name";
        return false;
    }
    if (width <= 0 || height <= 0) {
        error = "screenshot: the window has no pixels";
        return false;
    }
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    std::vector<std::uint8_t> flipped;
    if (!readFramebuffer(0, 0, width, height, height, flipped, error)) {
        error = "screenshot: " + error;
        return false;
    }
    errno = 0;
    if (!stbi_write_png(path.c_str(), width, height, 3, flipped.data(), static_cast<int>(row))) {
        error = "screenshot: cannot write " + path + (errno ? std::string(": ") + std::strerror(errno) : std::string());
        return false;
    }
    return true;
}

}  // namespace sdl
