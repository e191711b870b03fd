// Rotations and colour blends.
#include <gtest/gtest.h>

#include <cstring>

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

TEST(MathRotation, TheHeadingAloneIsTheHeadingOfTheFullAngles) {
    // Bit for bit: the player's and the radar's heading must not drift from what the angles say,
    // at a quarter turn of pitch (where yaw and roll are one) and past it too.
    for (Vec3 e : {Vec3{0, 240, 0}, Vec3{30, 45, 10}, Vec3{90, 30, 0}, Vec3{-90, 200, 15}, Vec3{89.99f, 10, 5},
                   Vec3{0, -0.0f, 0}, Vec3{180, 75, 180}, Vec3{12, 359.9999f, -7}}) {
        const Quat q = Quat::euler(e);
        const float full = q.eulerAngles().y, alone = q.yawDegrees();
        EXPECT_EQ(std::memcmp(&full, &alone, sizeof(float)), 0) << e.x << "," << e.y << "," << e.z;
    }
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

TEST(MathRotation, EulerIsBitForBitTheProductOfItsThreeTurns) {
    // euler() skips the axis normalising and a zero turn's sine; nothing may change by a bit.
    const float angles[] = {0.0f, -0.0f, 30.0f, -45.5f, 90.0f, 179.99f, 360.0f, -720.25f, 1e-30f, 12345.678f};
    for (float x : angles)
        for (float y : angles)
            for (float z : {0.0f, -0.0f, 45.0f, -170.0f}) {
                const Quat want =
                    Quat::axisAngle({0, 1, 0}, y) * Quat::axisAngle({1, 0, 0}, x) * Quat::axisAngle({0, 0, 1}, z);
                const Quat got = Quat::euler(x, y, z);
                EXPECT_EQ(std::memcmp(&want, &got, sizeof(Quat)), 0) << x << " " << y << " " << z;
            }
}
