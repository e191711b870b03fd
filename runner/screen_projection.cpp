// screen_projection.cpp
#include "runner/screen_projection.h"

#include <algorithm>
#include <cmath>

namespace runner {
namespace {

// Column i of the matrix is local axis i in world space, still carrying the object's scale, so
// callers normalise it before measuring along it.
engine::Vec3 column(const engine::Affine& a, int i) { return {a.m[0][i], a.m[1][i], a.m[2][i]}; }

// The test is on squared length, so an axis shorter than about 1e-6, as a zero scale gives, yields
// the fallback instead of a division by zero.
engine::Vec3 unit(engine::Vec3 v, engine::Vec3 fallback) {
    return v.lengthSquared() > 1e-12f ? v.normalized() : fallback;
}

}  // namespace

ScreenView screenViewOf(engine::Camera& camera, int width, int height) {
    ScreenView v;
    v.eye = camera.transform().localToWorld();
    v.fieldOfView = camera.fieldOfView;
    v.nearPlane = camera.nearPlane;
    // At least one pixel each way, since the aspect ratio divides by the height and the x
    // projection by the aspect.
    v.width = std::max(1, width);
    v.height = std::max(1, height);
    return v;
}

namespace {

// Where a point lands, in pixels (fractional, off the screen too), or nothing behind the eye.
std::optional<std::pair<float, float>> projected(const ScreenView& view, engine::Vec3 world) {
    const engine::Vec3 d = world - view.eye.t;
    const engine::Vec3 right = unit(column(view.eye, 0), {1, 0, 0});
    const engine::Vec3 up = unit(column(view.eye, 1), {0, 1, 0});
    const engine::Vec3 forward = unit(column(view.eye, 2), {0, 0, 1});
    const float z = engine::dot(d, forward);
    // Depth is measured along the view axis, not as distance. The 1e-3 floor keeps the divisions
    // below positive even with a near plane of zero.
    if (z < std::max(view.nearPlane, 1e-3f)) return std::nullopt;
    // Degrees, top to bottom. The clamp keeps the tangent finite and above zero.
    const float fov = std::clamp(view.fieldOfView, 1.0f, 179.0f) * 3.14159265f / 180.0f;
    const float halfHeight = z * std::tan(fov / 2);
    const float aspect = static_cast<float>(view.width) / static_cast<float>(view.height);
    const float ndcX = engine::dot(d, right) / (halfHeight * aspect), ndcY = engine::dot(d, up) / halfHeight;
    // Pixel rows run downwards, so y is flipped: on 800x600, (0.5, 0.5) lands at (600, 150).
    return std::pair{(ndcX * 0.5f + 0.5f) * static_cast<float>(view.width),
                     (0.5f - ndcY * 0.5f) * static_cast<float>(view.height)};
}

}  // namespace

std::optional<std::pair<int, int>> pixelOf(const ScreenView& view, engine::Vec3 world) {
    const auto at = projected(view, world);
    if (!at) return std::nullopt;
    // A plain cast would turn -0.4 into 0 and accept it; floor gives -1, which is rejected.
    const int x = static_cast<int>(std::floor(at->first)), y = static_cast<int>(std::floor(at->second));
    if (x < 0 || y < 0 || x >= view.width || y >= view.height) return std::nullopt;
    return std::pair{x, y};
}

void ScreenBounds::addPoint(engine::Vec3 world) {
    const auto at = projected(view_, world);
    if (!at) return;
    const auto [x, y] = *at;
    if (!any_) {
        x0_ = x1_ = x;
        y0_ = y1_ = y;
        any_ = true;
        return;
    }
    x0_ = std::min(x0_, x), x1_ = std::max(x1_, x);
    y0_ = std::min(y0_, y), y1_ = std::max(y1_, y);
}

void ScreenBounds::addBox(const engine::Affine& toWorld, engine::Vec3 centre, engine::Vec3 size) {
    // Each bit of the number picks a side on one axis: corner 5 is +x, -y, +z.
    for (int corner = 0; corner < 8; ++corner) {
        const engine::Vec3 local{centre.x + size.x * ((corner & 1) ? 0.5f : -0.5f),
                                 centre.y + size.y * ((corner & 2) ? 0.5f : -0.5f),
                                 centre.z + size.z * ((corner & 4) ? 0.5f : -0.5f)};
        addPoint(toWorld.apply(local));
    }
}

std::optional<PixelBox> ScreenBounds::onScreen() const {
    if (!any_) return std::nullopt;
    // Edges round outwards, then clip to the screen: x from 10.2 to 12.1 gives left 10, right 13,
    // width 3.
    const int left = std::max(0, static_cast<int>(std::floor(x0_)));
    const int top = std::max(0, static_cast<int>(std::floor(y0_)));
    const int right = std::min(view_.width, static_cast<int>(std::ceil(x1_)));
    const int bottom = std::min(view_.height, static_cast<int>(std::ceil(y1_)));
    if (right <= left || bottom <= top) return std::nullopt;
    return PixelBox{left, top, right - left, bottom - top};
}

}  // namespace runner
