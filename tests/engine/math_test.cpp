// Rotations and colour blends.
#include <gtest/gtest.h>

#include "platform/engine/gui.h"
#include "platform/engine/math.h"

using namespace engine;

TEST(MathRotation, EulerRoundTripsThroughTheQuaternion) {
    for (Vec3 e : {Vec3{0, 240, 0}, Vec3{0, 203, 0}, Vec3{30, 45, 10}, Vec3{350, 10, 0}, Vec3{0, 0, 0}}) {
        Vec3 back = Quat::euler(e).eulerAngles();
        Quat a = Quat::euler(e), b = Quat::euler(back);
        float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
        EXPECT_NEAR(d, 1.0f, 1e-5) << e.x << "," << e.y << "," << e.z;
    }
    EXPECT_NEAR(Quat::euler(0, 240, 0).eulerAngles().y, 240, 1e-3);
    Vec3 f = Quat::euler(0, 90, 0) * Vec3{0, 0, 1};
    EXPECT_NEAR(f.x, 1, 1e-6);  // yaw 90 turns forward (+Z) to +X
    Vec3 l = Quat::lookRotation({1, 0, 1}) * Vec3{0, 0, 1};
    EXPECT_NEAR(l.x, l.z, 1e-5);
}

TEST(MathColour, BlendClampsAndRounds) {
    Color32 black{0, 0, 0, 255}, white{255, 255, 255, 255};
    EXPECT_EQ(lerpColor(black, white, 0.5f), (Color32{128, 128, 128, 255}));
    EXPECT_EQ(lerpColor(black, white, 2.0f), white);
    EXPECT_EQ(lerpColor(black, white, -1.0f), black);
}

TEST(MathGui, RotationAroundAPivotKeepsThePivot) {
    GuiMatrix m = GuiMatrix::rotation(90, {100, 100});
    Vec2 p = m.apply({100, 100});
    EXPECT_NEAR(p.x, 100, 1e-4);
    Vec2 q = m.apply({110, 100});  // 10 px right of the pivot turns to 10 px below it (Y down)
    EXPECT_NEAR(q.x, 100, 1e-4);
    EXPECT_NEAR(q.y, 110, 1e-4);
    EXPECT_NEAR(m.then(GuiMatrix::rotation(-90, {100, 100})).angle(), 0, 1e-4);
}
