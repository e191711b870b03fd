// shadow_map.cpp
#include "platform/backend/sdl/shadow_map.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

#include "platform/backend/sdl/gl_api.h"

namespace sdl {

// Fits an orthographic light view over the ground ahead of the camera, tests spheres against it,
// and owns the depth texture and framebuffer that such a view is drawn into. fitShadow returns a
// ShadowFit by value and reachesShadow reads it to cull casters; neither touches a ShadowMap. On a
// ShadowMap, ensure has to succeed before bind. bind saves the current framebuffer bindings in the
// object and unbind puts them back, so the two go in pairs and do not nest.
ShadowFit fitShadow(engine::Vec3 eye, engine::Vec3 forward, engine::Vec3 toward, float radius, int size) {
    ShadowFit fit;
    glm::vec3 dir{toward.x, toward.y, toward.z};
    // A zero vector cannot be normalized without producing NaN, so a missing direction becomes
    // light falling straight down.
    dir = glm::length(dir) > 1e-6f ? glm::normalize(dir) : glm::vec3(0, -1, 0);
    // lookAt crosses the direction with up, which collapses when they are parallel; a
    // near-vertical light therefore takes Z as up.
    const glm::vec3 up = std::fabs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // The view looks from the world's origin, so it is a pure rotation. The camera's position
    // enters only through the box's bounds, which lets the snapping below work on a grid fixed in
    // the world.
    const glm::mat4 view = glm::lookAt(glm::vec3(0), dir, up);
    fit.lightRotation = glm::mat3(view);
    // Most of the box ahead of the player, where he looks, and some behind for what stands there.
    glm::vec2 ahead{forward.x, forward.z};
    ahead = glm::length(ahead) > 1e-4f ? glm::normalize(ahead) : glm::vec2(0);
    // With radius 100 and a vertical light, the middle lies 45 ahead, covering 145 in front and 55
    // behind. Looking straight up or down leaves `ahead` zero and centres the box on the eye.
    const glm::vec3 middle = glm::vec3(eye.x, eye.y, eye.z) + glm::vec3(ahead.x, 0, ahead.y) * (radius * 0.45f);
    glm::vec3 m = fit.lightRotation * middle;
    const float side = static_cast<float>(size > 0 ? size : 1);
    const float step = 2.0f * radius / side;
    // For radius 64 and size 2048 a texel is 0.0625 wide, so 10.1 snaps down to 10.0625.
    m.x = std::floor(m.x / step) * step;
    m.y = std::floor(m.y / step) * step;
    // Deep enough along the light for the tallest block and the lowest ground.
    constexpr float kDepth = 150.0f;
    // The view looks down its negative Z, so the middle's distance is -m.z: at m.z = -20 the
    // planes are -130 and 170. A negative near plane is valid in an orthographic projection.
    const glm::mat4 projection =
        glm::ortho(m.x - radius, m.x + radius, m.y - radius, m.y + radius, -m.z - kDepth, -m.z + kDepth);
    fit.lightViewProj = projection * view;
    // Halves first and then adds 0.5, taking clip -1..1 to 0..1.
    const glm::mat4 toUnit =
        glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    fit.toTexture = toUnit * fit.lightViewProj;
    fit.middle = {m.x, m.y};
    fit.radius = radius;
    fit.texel = 1.0f / side;
    return fit;
}

bool reachesShadow(const ShadowFit& fit, glm::vec3 centre, float sphereRadius) {
    // Only the two axes across the light are tested, never depth. With radius 64 and a sphere of
    // 2, an offset of 66 passes and 66.5 does not.
    const glm::vec3 p = fit.lightRotation * centre;
    const float reach = fit.radius + sphereRadius;
    return std::fabs(p.x - fit.middle.x) <= reach && std::fabs(p.y - fit.middle.y) <= reach;
}

ShadowMap::~ShadowMap() { release(); }

void ShadowMap::release() {
    if (framebuffer_) gl::DeleteFramebuffers(1, &framebuffer_);
    if (texture_) glDeleteTextures(1, &texture_);
    framebuffer_ = texture_ = 0;
    size_ = 0;
}

bool ShadowMap::ensure(int size, std::string& error) {
    if (texture_ && size == size_) return true;
    // Returns without touching `error` or the current map, so the reason is given only when the
    // size first fails. Just the latest failed size is remembered.
    if (size == failedSize_) return false;
    release();
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    if (size < 1 || size > largest) {
        failedSize_ = size;
        error = "a shadow map of " + std::to_string(size) + " texels is beyond the driver's largest texture (" +
                std::to_string(largest) + ")";
        return false;
    }
    // Drains older errors so that `made` reports on the texture calls alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Compared as it is read, and the four nearest comparisons blended: soft edges for one tap.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    const GLenum made = glGetError();
    glBindTexture(GL_TEXTURE_2D, 0);
    // Binding GL_FRAMEBUFFER replaces both the draw and read targets, so each is saved and
    // restored separately.
    GLint draw = 0, read = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    gl::GenFramebuffers(1, &framebuffer_);
    gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    const GLenum none = GL_NONE;
    // There is no colour attachment, and some GL versions call a framebuffer incomplete if its
    // draw or read buffer still names one.
    gl::DrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const GLenum status = gl::CheckFramebufferStatus(GL_FRAMEBUFFER);
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(draw));
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
    if (made != GL_NO_ERROR || status != GL_FRAMEBUFFER_COMPLETE) {
        release();
        failedSize_ = size;
        error = made != GL_NO_ERROR
                    ? "the driver cannot make a depth texture of " + std::to_string(size) + " texels"
                    : "the shadow map's framebuffer is incomplete (status " + std::to_string(status) + ")";
        return false;
    }
    size_ = size;
    return true;
}

void ShadowMap::bind() {
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &priorDraw_);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &priorRead_);
    gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // The viewport is not saved: unbind leaves this one in place, so later drawing has to set its
    // own.
    glViewport(0, 0, size_, size_);
}

void ShadowMap::unbind() {
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(priorDraw_));
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(priorRead_));
}

}  // namespace sdl
