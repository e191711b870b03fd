// render_scale.h: the 3D world drawn at fewer pixels than the window has, and scaled up under the
// interface. A phone's drawable at its device pixel ratio has several million pixels; the
// world's cost is in its pixels (fog, tiles, overdraw), the interface's is not, so the text and
// the HUD stay at the full resolution and only the world gives way.
#pragma once

#include <cstdint>

namespace sdl {

// The world is never drawn at less than this share of each side: below it the scaled-up world
// is too blurred beside the sharp interface.
inline constexpr float kMinWorldRenderScale = 0.5f;
// The 3D pixels a frame may draw in a browser on a phone: a 2532 x 1170 drawable (844 x 390 at
// a device pixel ratio of 3) is drawn at a scale of about 0.69. The desktop has no budget.
inline constexpr std::int64_t kPhoneWorldPixelBudget = 1'400'000;

// The scale of each side the world is drawn at for a drawable of that size: 1 when its pixels
// are within `pixelBudget` (or the budget is 0 or less: unlimited, or the size is degenerate),
// else sqrt(budget / pixels), never below kMinWorldRenderScale.
float worldRenderScale(int drawableWidth, int drawableHeight, std::int64_t pixelBudget);

// One side of the world's framebuffer: round(side * scale), never below 1 nor above `side`.
int scaledSide(int side, float scale);

// The off-screen framebuffer the world is drawn into when it is scaled (colour and depth), made
// again when the size it is asked for changes. Needs the GL entry points (gl::load).
class ScaledFramebuffer {
public:
    ScaledFramebuffer() = default;
    ScaledFramebuffer(const ScaledFramebuffer&) = delete;
    ScaledFramebuffer& operator=(const ScaledFramebuffer&) = delete;
    ~ScaledFramebuffer();

    // Binds the framebuffer for drawing at width x height, after noting which framebuffers were
    // bound (the window's, or the frame cache's copy); false when it cannot be made at that size,
    // and nothing is bound then.
    bool bind(int width, int height);
    // Copies what was drawn onto the framebuffer that was bound before, stretched with linear
    // filtering over its targetWidth x targetHeight, and binds that one again.
    void blitBack(int targetWidth, int targetHeight);
    int width() const { return width_; }
    int height() const { return height_; }

private:
    bool resize(int width, int height);
    void release();

    unsigned framebuffer_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
    int priorDraw_ = 0, priorRead_ = 0;
};

}  // namespace sdl
