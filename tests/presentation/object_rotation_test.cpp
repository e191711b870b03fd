// object_rotation_test.cpp: a spinning prop turns about its chosen local axes, X then Y then Z.
#include <gtest/gtest.h>

#include "presentation/object_rotation.h"
#include "tests/presentation/test_world.h"
#include "tests/support/case_name.h"

using presentation::ObjectRotation;

namespace presentation_test {

using test_support::CaseName;
namespace {
using test_support::PrintTo;
}  // namespace
namespace {

struct RotationCase {
    const char* name;
    bool x, y, z;
    float speed;
    double timeScale;
    engine::Vec3 forward;  // where local +Z points after one frame of 1 s
    engine::Vec3 up;       // where local +Y points
};

class Spin : public testing::TestWithParam<RotationCase> {};

TEST_P(Spin, OneFrameTurnsThePropSo) {
    const RotationCase& c = GetParam();
    TestWorld t;
    auto& prop = t.scene().create("prop");
    auto& spin = prop.addComponent<ObjectRotation>();
    spin.speed = c.speed;
    spin.x = c.x;
    spin.y = c.y;
    spin.z = c.z;
    t.world.time().setTimeScale(c.timeScale);
    t.frames(1, 1.0);
    const engine::Vec3 f = prop.transform().forward();
    const engine::Vec3 u = prop.transform().up();
    EXPECT_NEAR(f.x, c.forward.x, 1e-5);
    EXPECT_NEAR(f.y, c.forward.y, 1e-5);
    EXPECT_NEAR(f.z, c.forward.z, 1e-5);
    EXPECT_NEAR(u.x, c.up.x, 1e-5);
    EXPECT_NEAR(u.y, c.up.y, 1e-5);
    EXPECT_NEAR(u.z, c.up.z, 1e-5);
}

// Quarter turns make the order visible: X, Y, Z in turn leaves up pointing down, where
// Z, Y, X would leave it pointing up.
const RotationCase kRotationCases[] = {
    {"XOnly", true, false, false, 90, 1, {0, -1, 0}, {0, 0, 1}},
    {"YOnly", false, true, false, 90, 1, {1, 0, 0}, {0, 1, 0}},
    {"ZOnly", false, false, true, 90, 1, {0, 0, 1}, {-1, 0, 0}},
    {"XThenYThenZ", true, true, true, 90, 1, {1, 0, 0}, {0, -1, 0}},
    {"FollowsTheScaledFrameTime", false, true, false, 180, 0.5, {1, 0, 0}, {0, 1, 0}},
    {"StandsStillAtTimeScaleZero", true, true, true, 90, 0, {0, 0, 1}, {0, 1, 0}},
};

INSTANTIATE_TEST_SUITE_P(ObjectRotation, Spin, testing::ValuesIn(kRotationCases), CaseName{});

}  // namespace
}  // namespace presentation_test
