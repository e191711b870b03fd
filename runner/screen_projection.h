// screen_projection.h: where the world's shapes land on the screen, as the window draws them: the
// camera looks along its +Z with +Y up and +X to the right, its field of view vertical, the view
// of the screen's shape. A probe reads the pixels of a soldier or a gun where they should be.
#pragma once

#include <optional>
#include <utility>

#include "platform/engine/render_model.h"
#include "platform/engine/transform.h"
#include "runner/pixel_stats.h"

namespace runner {

struct ScreenView {
    engine::Affine eye;
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearPlane = 0.05f;
    int width = 1, height = 1;
};

ScreenView screenViewOf(engine::Camera& camera, int width, int height);

// The pixel a point lands on, or nothing when it lies behind the near plane or off the screen.
std::optional<std::pair<int, int>> pixelOf(const ScreenView& view, engine::Vec3 world);

// The screen box around the shapes added, in pixels from the top-left corner. A corner behind
// the near plane is left out, so a box that reaches behind the eye is not reported as the
// whole screen.
class ScreenBounds {
public:
    explicit ScreenBounds(const ScreenView& view) : view_(view) {}
    // The eight corners of a renderer's box (its centre and size in its object's space).
    void addBox(const engine::Affine& toWorld, engine::Vec3 centre, engine::Vec3 size);
    void addPoint(engine::Vec3 world);
    // The whole pixels of the box that lie on the screen; nothing when no corner was in front
    // of the eye or the box lies off the screen.
    std::optional<PixelBox> onScreen() const;

private:
    ScreenView view_;
    bool any_ = false;
    float x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0;
};

}  // namespace runner
