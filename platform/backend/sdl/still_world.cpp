// still_world.cpp
#include "platform/backend/sdl/still_world.h"

#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/backend/sdl/gl_api.h"
#include "platform/engine/game_object.h"
#include "platform/engine/render_list.h"
#include "platform/engine/render_model.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace sdl {

namespace {

// FNV-1a over the bytes of each value: the values are floats, enums and flags, never padding.
class Sum {
public:
    template <typename T>
    void add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        std::array<unsigned char, sizeof(T)> bytes{};
        // Bytes are compared, not values: 0.0 and -0.0 give different sums, which costs a needless
        // redraw but never a stale picture.
        std::memcpy(bytes.data(), &value, sizeof(T));
        for (unsigned char b : bytes) h_ = (h_ ^ b) * 1099511628211ull;
    }
    void add(std::string_view text) {
        for (char c : text) add(c);
        // The length keeps neighbouring texts apart: "ab" then "c" and "a" then "bc" have the same
        // characters but different sums.
        add(text.size());
    }
    void add(const engine::Affine& a) {
        for (const auto& row : a.m)
            for (float v : row) add(v);
        add(a.t);
    }
    void add(const engine::Color& c) { add(std::array<float, 4>{c.r, c.g, c.b, c.a}); }
    void add(const engine::Vec3& v) { add(std::array<float, 3>{v.x, v.y, v.z}); }
    std::uint64_t value() const { return h_; }

private:
    std::uint64_t h_ = 1469598103934665603ull;
};

}  // namespace

// The sum depends on order, so the same shapes listed in another order give another number.
// Whatever affects the picture has to be added here: a change in a value left out would keep the
// number the same, and the old picture would go on being shown.
std::uint64_t worldPictureSignature(engine::World& world, int width, int height, float worldScale) {
    Sum sum;
    sum.add(width);
    sum.add(height);
    sum.add(worldScale);
    const engine::RenderQuality& q = world.renderQuality();
    sum.add(q.level);
    sum.add(q.shadows);
    sum.add(q.shadowMapSize);
    sum.add(q.materials);
    sum.add(q.renderScale);
    sum.add(q.drawDistance);
    if (engine::Camera* camera = engine::activeCamera(world)) {
        sum.add(camera->transform().localToWorld());
        sum.add(camera->fieldOfView);
        sum.add(camera->nearPlane);
        sum.add(camera->farPlane);
        sum.add(camera->clearColor);
    }
    if (engine::DirectionalLight* light = engine::activeLight(world)) {
        sum.add(light->direction);
        sum.add(light->color);
        sum.add(light->ambient);
        sum.add(light->fogColor);
        sum.add(light->fogStart);
        sum.add(light->fogEnd);
    }
    const engine::GameObject* object = nullptr;
    world.renderList().forEach<engine::MeshRenderer>([&](const engine::MeshRenderer& r, engine::GameObject& owner) {
        // Shapes of one object that come in a row share its transform, so it is added once for the
        // run. The pointer only detects the change of owner and is not summed, as an address says
        // nothing about the picture.
        if (&owner != object) {
            sum.add(owner.transform().localToWorld());
            object = &owner;
        }
        sum.add(r.shape);
        // Passed as a string_view so that the overload summing characters and length is chosen
        // over the template.
        sum.add(std::string_view(r.meshName));
        sum.add(r.centre);
        sum.add(r.size);
        sum.add(r.material.color);
        sum.add(r.material.shininess);
        sum.add(r.material.emissive);
        sum.add(r.material.course);
        sum.add(r.material.pattern);
        sum.add(r.castsShadow);
        sum.add(r.cornerLight);
        sum.add(r.inHand);
    });
    return sum.value();
}

KeptWorld::~KeptWorld() {
    if (framebuffer_) gl::DeleteFramebuffers(1, &framebuffer_);
    if (color_) gl::DeleteRenderbuffers(1, &color_);
}

bool KeptWorld::resize(int width, int height) {
    if (width == width_ && height == height_ && framebuffer_) return true;
    // The objects are made on first use, after the GL entry points have loaded, and later sizes
    // only give the same renderbuffer new storage.
    if (!framebuffer_) {
        if (std::string missing; !gl::load(missing)) return false;
        gl::GenFramebuffers(1, &framebuffer_);
        gl::GenRenderbuffers(1, &color_);
    }
    gl::BindRenderbuffer(GL_RENDERBUFFER, color_);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    gl::BindRenderbuffer(GL_RENDERBUFFER, 0);
    GLint drawing = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawing);
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    gl::FramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    const bool complete = gl::CheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawing));
    // Zero sizes after a failure keep the early return above from accepting the incomplete
    // framebuffer when the same size is asked for again.
    width_ = complete ? width : 0;
    height_ = complete ? height : 0;
    return complete;
}

bool KeptWorld::keep(std::uint64_t signature, int width, int height) {
    // Cleared first, so every early return below leaves no copy that holds() or restore() would
    // accept.
    valid_ = false;
    if (width <= 0 || height <= 0) return false;
    GLint drawing = 0, reading = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawing);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &reading);
    if (!resize(width, height)) return false;
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    // A blit is clipped by the scissor of the framebuffer it draws into. Left on, it would copy
    // only part of the world, while restore() relies on a whole one.
    glDisable(GL_SCISSOR_TEST);
    // Clears older errors so that the check after the blit speaks for the blit alone. The count is
    // bounded so that a context which keeps reporting errors cannot hang the frame.
    for (int pending = 0; pending < 16 && glGetError() != GL_NO_ERROR; ++pending) {
    }
    // The world was drawn into the draw framebuffer, so that one becomes the source here, not the
    // framebuffer that was bound for reading.
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(drawing));
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    gl::BlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // A window whose pixels cannot be copied like this (a multisampled canvas of another format
    // in a browser) keeps nothing: the world is then drawn every frame, as it was.
    const bool copied = glGetError() == GL_NO_ERROR;
    // Both bindings go back whether or not the copy worked, since the caller goes on drawing into
    // the same target.
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(reading));
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawing));
    if (scissor) glEnable(GL_SCISSOR_TEST);
    // Stored even after a failed blit, which does no harm because holds() tests valid_ first.
    signature_ = signature;
    valid_ = copied;
    return copied;
}

void KeptWorld::restore() const {
    // Does nothing without a valid copy, and does not compare signature or size: the caller asks
    // holds() first. The draw binding is left alone because it is the target.
    if (!valid_) return;
    GLint reading = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &reading);
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    // The blit keeps to the scissor, so only the damaged rectangles get the world back.
    gl::BlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(reading));
}

}  // namespace sdl
