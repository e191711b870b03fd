// zoom_view_test.cpp: zooming in a mission: a scoped gun is looked through (the scope's mask over
// the screen, the gun out of sight); any other gun is raised to the eye with no mask.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/fps/gun_models.h"
#include "platform/fps/gun_motion.h"
#include "platform/fps/gun_table.h"
#include "platform/fps/player_camera.h"
#include "platform/fps/player_event_handler.h"
#include "tests/gameplay_scene/mission_world.h"

namespace gameplay_test {
namespace {

class ZoomView : public testing::TestWithParam<int> {};

TEST_P(ZoomView, OnlyAScopedGunDrawsTheScopeTheOthersComeUpToTheEye) {
    const int gun = GetParam();
    const bool scoped = fps::gunSpec(gun).scoped;
    Mission m;
    m.open(2, gun + 1);
    m.startPlaying();
    engine::GameObject& player = *m.gpm().player;
    auto& events = *player.getComponent<fps::PlayerEventHandler>();
    const auto& eye = *player.getComponentInChildren<fps::PlayerCamera>();
    engine::GameObject& view = m.obj(fps::kGunInViewName);
    auto& motion = *view.getComponent<fps::GunMotion>();
    engine::GameObject& model = m.obj("gunInViewModel[" + std::to_string(gun) + "]");
    m.frames(2);
    ASSERT_TRUE(model.activeInHierarchy());
    ASSERT_FALSE(m.shown("secondScreen"));

    ASSERT_TRUE(events.zoom.tryStart());
    m.seconds(0.3);
    EXPECT_FLOAT_EQ(eye.fieldOfView, fps::gunSpec(gun).zoomFov) << "every gun narrows the view";
    EXPECT_EQ(m.shown("secondScreen"), scoped);
    EXPECT_EQ(model.activeInHierarchy(), !scoped);
    if (!scoped) {
        EXPECT_FLOAT_EQ(motion.aim(), 1.0f);
        const engine::Vec3 at = view.transform().localPosition(), sights = motion.aimPosition();
        EXPECT_NEAR(at.x, sights.x, 0.002f);
        EXPECT_NEAR(at.y, sights.y, 0.002f);
        EXPECT_NEAR(at.x, 0.0f, 0.01f) << "centred under the line of sight";
        EXPECT_LT(at.y, 0.0f) << "the gun's top stays under the crosshair";
        // Drawn through the narrow view at the size it has in the normal one: pushed out along
        // the view by the zoom's factor.
        const float factor = std::tan(eye.defaultFieldOfView * engine::kDegToRad / 2) /
                             std::tan(eye.fieldOfView * engine::kDegToRad / 2);
        EXPECT_NEAR(at.z, sights.z * factor, 0.005f);
    }

    events.zoom.stop();
    m.seconds(0.3);
    EXPECT_FALSE(m.shown("secondScreen"));
    EXPECT_TRUE(model.activeInHierarchy());
    EXPECT_FLOAT_EQ(motion.aim(), 0.0f);
    EXPECT_NEAR((view.transform().localPosition() - motion.restPosition()).length(), 0.0f, 0.02f) << "back at the hip";
}

INSTANTIATE_TEST_SUITE_P(EveryGun, ZoomView, testing::Range(0, fps::kGunCount));

}  // namespace
}  // namespace gameplay_test
