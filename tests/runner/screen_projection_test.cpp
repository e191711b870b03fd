// Where the probes look for a shape: the camera's view as the window draws it.
#include "runner/screen_projection.h"

#include <gtest/gtest.h>

namespace {

// An eye at 0, 1, 0 looking along +Z, 90 degrees of vertical view, on a 200 x 100 screen: a
// point 10 metres ahead lands in the middle, and 10 metres up or 20 to the side (the screen is
// twice as wide as high) at the edges.
runner::ScreenView view() {
    runner::ScreenView v;
    v.eye.t = {0, 1, 0};
    v.fieldOfView = 90;
    v.nearPlane = 0.1f;
    v.width = 200;
    v.height = 100;
    return v;
}

TEST(ScreenProjection, PointsLandWhereTheWindowDrawsThem) {
    using P = std::pair<int, int>;
    EXPECT_EQ(runner::pixelOf(view(), {0, 1, 10}), (P{100, 50}));
    EXPECT_EQ(runner::pixelOf(view(), {10, 1, 10}), (P{150, 50})) << "+X is to the right";
    EXPECT_EQ(runner::pixelOf(view(), {0, 6, 10}), (P{100, 25})) << "+Y is up";
    EXPECT_EQ(runner::pixelOf(view(), {-19.9f, -8.9f, 10}), (P{0, 99}));
    EXPECT_EQ(runner::pixelOf(view(), {0, 1, -10}), std::nullopt) << "behind the eye";
    EXPECT_EQ(runner::pixelOf(view(), {0, 1, 0.05f}), std::nullopt) << "nearer than the near plane";
    EXPECT_EQ(runner::pixelOf(view(), {30, 1, 10}), std::nullopt) << "off the screen";

    // Turned to look along +X: what was ahead is now off to the left, behind.
    runner::ScreenView turned = view();
    turned.eye.m[0][0] = 0, turned.eye.m[2][0] = -1;  // right is -Z
    turned.eye.m[0][2] = 1, turned.eye.m[2][2] = 0;   // forward is +X
    EXPECT_EQ(runner::pixelOf(turned, {10, 1, 0}), (P{100, 50}));
    EXPECT_EQ(runner::pixelOf(turned, {10, 1, -10}), (P{150, 50}));
}

TEST(ScreenProjection, ABoxIsBoundedByItsCornersOnTheScreen) {
    runner::ScreenBounds bounds(view());
    EXPECT_EQ(bounds.onScreen(), std::nullopt) << "nothing added";
    // A 2 x 2 x 0 box 10 metres ahead, moved there by its object's transform: 10 x 10 pixels.
    engine::Affine at;
    at.t = {0, 1, 10};
    bounds.addBox(at, {0, 0, 0}, {2, 2, 0});
    const std::optional<runner::PixelBox> box = bounds.onScreen();
    ASSERT_TRUE(box);
    EXPECT_EQ((std::vector<int>{box->x, box->y, box->width, box->height}), (std::vector<int>{95, 45, 10, 10}));

    // Reaching past the screen's edge, it is cut at the edge; wholly behind the eye, nothing.
    runner::ScreenBounds wide(view());
    wide.addBox(at, {0, 0, 0}, {60, 2, 0});
    EXPECT_EQ(wide.onScreen()->x, 0);
    EXPECT_EQ(wide.onScreen()->width, 200);
    runner::ScreenBounds behind(view());
    at.t = {0, 1, -10};
    behind.addBox(at, {0, 0, 0}, {2, 2, 2});
    EXPECT_EQ(behind.onScreen(), std::nullopt);
}

}  // namespace
