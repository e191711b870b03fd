// screenshot.cpp
#include "platform/backend/sdl/screenshot.h"

#include <stb_image_write.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/backend/screenshot_name.h"
#include "platform/backend/sdl/gl_flavour.h"

namespace sdl {
namespace {

// Zero gives an empty string, so the message then ends at the path.
std::string reason(int code) { return code ? std::string(": ") + std::strerror(code) : std::string(); }

// The PNG encoder's output callback: `context` is the vector that collects the file, and each call
// adds to its end, so the encoder may deliver in pieces.
void appendBytes(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<unsigned char>*>(context);
    const auto* from = static_cast<const unsigned char*>(data);
    bytes->insert(bytes->end(), from, from + size);
}

// A new file beside `path` that no one else has open: created here or not at all (O_EXCL), so a
// link planted under the name is never followed. The umask gives it the rights any new file gets.
int createBeside(const std::string& path, std::string& temp) {
    // The process id separates running programs and the counter separates calls within one. For
    // "shots/a.png", process 812 and a first call, the name is "shots/.a.png.812.1.tmp". It stays
    // in the target's folder because rename cannot cross file systems.
    static unsigned counter = 0;
    const std::size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = folder;
        temp += '.';
        temp += name;
        temp += '.';
        temp += std::to_string(::getpid());
        temp += '.';
        temp += std::to_string(++counter);
        temp += ".tmp";
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        // Only a taken name is worth another try; any other failure goes straight back, with errno
        // left for the caller's message.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// One write may take only part of the bytes, so `done` carries the position forward. An
// interrupted call is repeated; an empty vector succeeds without writing.
bool writeAll(int fd, const std::vector<unsigned char>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

// `y` counts from the top of the screen and `rgb` is filled top row first. With a screen height of
// 100, y 10 and height 20, GL reads from row 70 upwards. On failure `rgb` is left as it was.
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
        // With h = 3, output row 0 comes from GL row 2 and output row 2 from GL row 0.
        const unsigned char* from = &pixels[(h - 1 - r) * w * 4];
        std::uint8_t* to = &rgb[r * w * 3];
        for (std::size_t c = 0; c < w; ++c, from += 4, to += 3) std::memcpy(to, from, 3);
    }
    return true;
}

// The picture is encoded in memory, written to a temporary file and renamed over `path`, so a
// failure on the way leaves an earlier screenshot intact. Every false return sets `error`.
bool writePngFile(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb,
                  std::string& error) {
    if (const std::string why = backend::screenshotNameProblem(path); !why.empty()) {
        error = "screenshot: the file name " + why + ", got \"" + path + "\"";
        return false;
    }
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    // The encoder reads height rows of `row` bytes, so the buffer must match exactly: 2 x 2 pixels
    // need 12 bytes.
    if (width <= 0 || height <= 0 || rgb.size() != row * static_cast<std::size_t>(height)) {
        error = "screenshot: the picture has no pixels";
        return false;
    }
    struct stat target {};
    // lstat looks at the name itself, where stat would report on a link's target. ENOENT is the
    // one failure that lets the write go on.
    if (::lstat(path.c_str(), &target) == 0) {
        if (S_ISLNK(target.st_mode)) {
            error = "screenshot: " + path + " is a symbolic link; a screenshot never writes through one";
            return false;
        }
        if (!S_ISREG(target.st_mode)) {
            error = "screenshot: " + path + " is there and is not a plain file";
            return false;
        }
    } else if (errno != ENOENT) {
        error = "screenshot: cannot write " + path + reason(errno);
        return false;
    }
    std::vector<unsigned char> png;
    if (!stbi_write_png_to_func(appendBytes, &png, width, height, 3, rgb.data(), static_cast<int>(row))) {
        error = "screenshot: the picture of " + path + " could not be encoded";
        return false;
    }
    std::string temp;
    const int fd = createBeside(path, temp);
    if (fd < 0) {
        error = "screenshot: cannot write " + path + reason(errno);
        return false;
    }
    bool written = writeAll(fd, png);
    // Kept at once, because close may overwrite errno.
    int code = written ? 0 : errno;
    // Closing can report a write error that came late; it counts only when no earlier error is
    // held.
    if (::close(fd) != 0 && written) {
        written = false;
        code = errno;
    }
    // rename replaces the name itself: a link put there since the check above is replaced, not
    // followed.
    if (!written || std::rename(temp.c_str(), path.c_str()) != 0) {
        // Here `written` still being true means that rename failed; its errno is taken before
        // unlink can change it.
        if (written) code = errno;
        ::unlink(temp.c_str());
        error = "screenshot: cannot write " + path + reason(code);
        return false;
    }
    return true;
}

bool writeFramebufferPng(const std::string& path, int width, int height, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "screenshot: the window has no pixels";
        return false;
    }
    std::vector<std::uint8_t> flipped;
    // The error from reading has no prefix, so it is added here; writePngFile's messages already
    // carry theirs.
    if (!readFramebuffer(0, 0, width, height, height, flipped, error)) {
        error = "screenshot: " + error;
        return false;
    }
    return writePngFile(path, width, height, flipped, error);
}

}  // namespace sdl
