// screenshot.cpp
#include "platform/backend/sdl/screenshot.h"

#include <SDL_opengl.h>
#include <stb_image_write.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace sdl {

bool readFramebuffer(int x, int y, int width, int height, int screenHeight, std::vector<std::uint8_t>& rgb,
                     std::string& error) {
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    std::vector<unsigned char> pixels(row * static_cast<std::size_t>(height));
    // GL pads rows to 4 bytes by default: a 5-pixel row of 15 bytes would take 16, skewing the
    // picture and overrunning the buffer sized above.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The back buffer must be read before the swap, after which its contents are undefined.
    glReadBuffer(GL_BACK);
    // GL counts rows from the bottom.
    glReadPixels(x, screenHeight - y - height, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    if (glGetError() != GL_NO_ERROR) {
        error = "the frame could not be read back";
        return false;
    }
    rgb.resize(pixels.size());
    // Output row r comes from GL row height - 1 - r, so of three rows the first is copied from the
    // last.
    for (int r = 0; r < height; ++r)
        std::memcpy(&rgb[static_cast<std::size_t>(r) * row], &pixels[static_cast<std::size_t>(height - 1 - r) * row],
                    row);
    return true;
}

bool writeFramebufferPng(const std::string& path, int width, int height, std::string& error) {
    if (path.empty()) {
        error = "screenshot: no file name";
        return false;
    }
    // Checked before the casts below, where a negative size would become a huge one.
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
    // The PNG writer only returns zero on failure, so errno is cleared first; otherwise the
    // message could quote an older, unrelated error.
    errno = 0;
    if (!stbi_write_png(path.c_str(), width, height, 3, flipped.data(), static_cast<int>(row))) {
        error = "screenshot: cannot write " + path + (errno ? std::string(": ") + std::strerror(errno) : std::string());
        return false;
    }
    return true;
}

}  // namespace sdl
