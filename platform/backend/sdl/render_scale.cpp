// render_scale.cpp
#include "platform/backend/sdl/render_scale.h"

#include <algorithm>
#include <cmath>

#include "platform/backend/sdl/gl_api.h"

namespace sdl {

// The result is one factor for both sides. A 3840 x 2160 drawable has 8,294,400 pixels; against
// 1,400,000 the root comes to about 0.41, so the floor lifts it to 0.5 and the world is drawn at
// 1920 x 1080, still above the budget.
float worldRenderScale(int drawableWidth, int drawableHeight, std::int64_t pixelBudget) {
    if (pixelBudget <= 0 || drawableWidth <= 0 || drawableHeight <= 0) return 1.0f;
    const double pixels = static_cast<double>(drawableWidth) * static_cast<double>(drawableHeight);
    if (pixels <= static_cast<double>(pixelBudget)) return 1.0f;
    // The pixel count falls with the square of the scale, hence the root.
    const double scale = std::sqrt(static_cast<double>(pixelBudget) / pixels);
    return std::max(kMinWorldRenderScale, static_cast<float>(scale));
}

int scaledSide(int side, float scale) {
    if (side <= 1) return 1;
    if (!(scale > 0.0f) || scale >= 1.0f) return side;  // NaN, too, keeps the full side
    // A side of 1171 at 0.5 gives 585.5 and rounds to 586. A side of 2 at 0.1 rounds to 0, which
    // the clamp lifts to 1, since bind refuses a side below 1.
    const long rounded = std::lround(static_cast<double>(side) * static_cast<double>(scale));
    return static_cast<int>(std::clamp(rounded, 1L, static_cast<long>(side)));
}

ScaledFramebuffer::~ScaledFramebuffer() { release(); }

// Zeroing the names makes a second call harmless and tells resize to generate new ones. While any
// name is held, the GL context must still be current here.
void ScaledFramebuffer::release() {
    if (framebuffer_) gl::DeleteFramebuffers(1, &framebuffer_);
    if (color_) gl::DeleteRenderbuffers(1, &color_);
    if (depth_) gl::DeleteRenderbuffers(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

bool ScaledFramebuffer::resize(int width, int height) {
    // An unchanged size keeps its storage, so calling bind every frame allocates nothing; this
    // path also binds nothing, which is why bind binds the framebuffer itself.
    if (framebuffer_ && width == width_ && height == height_) return true;
    // The names are made once; a new size only gives the same renderbuffers new storage.
    if (!framebuffer_) {
        gl::GenFramebuffers(1, &framebuffer_);
        gl::GenRenderbuffers(1, &color_);
        gl::GenRenderbuffers(1, &depth_);
    }
    // Renderbuffers, not textures: the frame is only ever copied out by a blit. RGBA8 and
    // DEPTH_COMPONENT24 are renderable in both GL 3.3 and ES 3.0.
    gl::BindRenderbuffer(GL_RENDERBUFFER, color_);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    gl::BindRenderbuffer(GL_RENDERBUFFER, depth_);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    gl::BindRenderbuffer(GL_RENDERBUFFER, 0);
    gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const bool complete = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // The size is recorded only after success, and a failure drops all three objects, so the next
    // call starts afresh.
    if (!complete) {
        release();
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

bool ScaledFramebuffer::bind(int width, int height) {
    if (width < 1 || height < 1) return false;
    GLint draw = 0, read = 0;
    // Read before resize, which binds its own framebuffer to both targets. Draw and read are kept
    // apart because they may differ.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    priorDraw_ = draw;
    priorRead_ = read;
    if (!resize(width, height)) {
        gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(priorDraw_));
        gl::BindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(priorRead_));
        return false;
    }
    gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
}

// Needs a successful bind first, which sets the size and the prior bindings used here. Only colour
// is copied, so the target's depth knows nothing of the world.
void ScaledFramebuffer::blitBack(int targetWidth, int targetHeight) {
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(priorDraw_));
    // The blit keeps to the caller's scissor, as the world's clear would have.
    gl::BlitFramebuffer(0, 0, width_, height_, 0, 0, targetWidth, targetHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(priorRead_));
}

}  // namespace sdl
